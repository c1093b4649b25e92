#!/usr/bin/python3
"""Real KML readers over what merrowin-cli writes.

Writes a workbook with xlwt (hostile texts included), converts it to each form and checks:
xmllint finds every document well-formed; `unzip -l` lists doc.kml first in the KMZ; GDAL's
KML and LIBKML drivers read the standard file and LIBKML the KMZ, each giving back every
placemark with its name, its point to 1e-9 and its description exactly as written, hostile
cell texts as text inside the table; a sheet in each --datum lands at the published WGS-84
points. A missing tool or driver fails the test.

    /usr/bin/python3 kml_readers.py MERROWIN_CLI
"""
import html
import math
import os
import re
import subprocess
import sys
import tempfile

import xlwt
from osgeo import gdal, ogr

gdal.UseExceptions()

FIELDS = ["名称", "经度", "纬度", "备注", "引号 \"'"]
HOSTILE = [
    "<script>alert(1)</script>",
    "a ]]> b",
    "&amp; stays &amp;",
    "say \"hi\" 'there'",
    "<img src=x onerror=alert(1)>",
    "]]>",
    "北京 & 上海 < 广州 > 深圳",
]


def rows():
    """The sheet's records: name, longitude, latitude and two texts, hostile ones among them."""
    out = []
    for i in range(2500):
        name = HOSTILE[i % len(HOSTILE)] if i % 5 == 0 else "地点%d" % i
        lon = -179.5 + i * 0.1434567891
        lat = -89.5 + i * 0.0712345678
        out.append([name, lon, lat, HOSTILE[i % len(HOSTILE)], HOSTILE[(i + 3) % len(HOSTILE)]])
    out.append(["精度", 0.123456789012, -0.000000001, "", ""])
    return out


def write_workbook(path, records):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for c, name in enumerate(FIELDS):
        sheet.write(0, c, name)
    for r, record in enumerate(records, start=1):
        for c, value in enumerate(record):
            if value != "":
                sheet.write(r, c, value)
    book.save(path)


def run(*args):
    done = subprocess.run(list(args), capture_output=True)
    if done.returncode != 0:
        raise AssertionError("%s failed (%d): %s" % (args[0], done.returncode,
                                                     done.stderr.decode(errors="replace")))
    return done.stdout


def html_text(text):
    """A cell text as the standard form escapes it."""
    return html.escape(text, quote=True).replace("&#x27;", "&#39;").replace("\r", "&#13;")


def features(path, driver):
    """Every feature GDAL's `driver` reads from `path`, over all layers: (name, x, y, description)."""
    source = gdal.OpenEx(path, gdal.OF_VECTOR, allowed_drivers=[driver])
    if source is None or source.GetDriver().ShortName != driver:
        raise AssertionError("%s did not open %s" % (driver, path))
    out = []
    for layer in range(source.GetLayerCount()):
        for feature in source.GetLayer(layer):
            point = feature.GetGeometryRef()
            description = feature.GetField("description")
            out.append((feature.GetField("Name"), point.GetX(), point.GetY(), description))
    return out


def check_features(label, got, records, descriptions):
    failures = []
    if len(got) != len(records):
        return ["%s: %d placemarks, %d records" % (label, len(got), len(records))]
    for i, ((name, x, y, description), record) in enumerate(zip(got, records)):
        where = "%s placemark %d" % (label, i)
        if name != record[0]:
            failures.append("%s: name %r, cell %r" % (where, name, record[0]))
        if abs(x - record[1]) > 1e-9 or abs(y - record[2]) > 1e-9:
            failures.append("%s: point %r,%r, cells %r,%r" % (where, x, y, record[1], record[2]))
        if description != descriptions[i]:
            failures.append("%s: description %r, written %r" % (where, description, descriptions[i]))
        # The texts are text in the table, never markup of it.
        for field, value in zip(FIELDS[3:], record[3:]):
            cell = '<td width="100">%s</td><td width="100">%s</td>' % (html_text(field),
                                                                       html_text(value))
            if cell not in (description or ""):
                failures.append("%s: no cell %r in %r" % (where, cell, description))
        for markup in ("<script", "<img", "<b>"):
            if markup in (description or ""):
                failures.append("%s: markup %r in %r" % (where, markup, description))
    return failures


# The published pairs that many open GCJ-02 implementations use: (name, WGS-84, GCJ-02).
PAIRS = [
    ("上海", (121.5272106, 31.1774276), (121.531541859215, 31.17530398364597)),
    ("深圳", (113.912316, 22.543847), (113.9171764808363, 22.540796131694766)),
    ("北京", (116.377817, 39.911954), (116.38404722455657, 39.91334545536069)),
]
TOKYO = (139.6917123456789, 35.6895)  # outside China: no datum moves it


def gcj02_to_bd09(lon, lat):
    """Baidu's published GCJ-02 -> BD-09 formula, in its usual atan2 form."""
    x_pi = math.pi * 3000.0 / 180.0
    z = math.hypot(lon, lat) + 0.00002 * math.sin(lat * x_pi)
    theta = math.atan2(lat, lon) + 0.000003 * math.cos(lon * x_pi)
    return z * math.cos(theta) + 0.0065, z * math.sin(theta) + 0.006


def check_datums(cli, folder):
    """A sheet in each datum, converted with --datum, lands at the WGS-84 points for GDAL."""
    failures = []
    cases = {
        "wgs84": [(name, wgs84, wgs84) for name, wgs84, _ in PAIRS],
        "gcj02": [(name, gcj02, wgs84) for name, wgs84, gcj02 in PAIRS],
        "bd09": [(name, gcj02_to_bd09(*gcj02), wgs84) for name, wgs84, gcj02 in PAIRS],
    }
    for datum, cases_of_datum in cases.items():
        rows_of_datum = cases_of_datum + [("东京", TOKYO, TOKYO)]
        workbook = os.path.join(folder, datum + ".xls")
        write_workbook(workbook, [[name, cell[0], cell[1], "", ""] for name, cell, _ in rows_of_datum])
        kml = os.path.join(folder, datum + ".kml")
        said = run(cli, "--format", "standard", "--datum", datum, workbook, kml).decode()
        got = features(kml, "KML")
        if len(got) != len(rows_of_datum):
            failures.append("%s: %d placemarks, %d records" % (datum, len(got), len(rows_of_datum)))
            continue
        for (name, cell, expected), (got_name, x, y, _) in zip(rows_of_datum, got):
            # Moved points are written with 8 decimals: a centimetre or so; the rest exactly.
            tolerance = 1e-9 if cell == expected else 1e-7
            if got_name != name or abs(x - expected[0]) > tolerance or abs(y - expected[1]) > tolerance:
                failures.append("%s: %s at %r,%r, expected %r" % (datum, got_name, x, y, expected))
        with open(kml, encoding="utf-8") as f:
            written = re.findall(r"<coordinates>(.*?)</coordinates>", f.read())
        # A moved point by the typed coordinates' rules: 8 decimals at most, no trailing zero.
        for (_, cell, expected), text in zip(rows_of_datum, written):
            if cell != expected and re.search(r"\.\d{9}|\.\d*0,", text):
                failures.append("%s: coordinates %r" % (datum, text))
        # The report names the points moved; with wgs84 it says nothing more than before.
        reported = [line for line in said.splitlines() if line.startswith("converted ")]
        wanted = "converted %d points from " % len(PAIRS)
        if len(reported) != (datum != "wgs84") or not all(line.startswith(wanted) for line in reported):
            failures.append("%s: merrowin-cli said %r" % (datum, said))
    return failures


def main():
    cli = sys.argv[1]
    records = rows()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        workbook = os.path.join(folder, "places.xls")
        write_workbook(workbook, records)
        with open(os.path.join(folder, "pin.png"), "wb") as icon:
            icon.write(b"\x89PNG\r\n\x1a\n" + bytes(range(256)))
        standard = os.path.join(folder, "standard.kml")
        kmz = os.path.join(folder, "places.kmz")
        classic = os.path.join(folder, "classic.kml")
        run(cli, "--format", "standard", "--icon", "pin.png", workbook, standard)
        run(cli, "--icon", "pin.png", workbook, kmz)
        run(cli, workbook, classic)

        listing = run("unzip", "-l", kmz).decode().splitlines()
        entries = [line.split()[-1] for line in listing if re.match(r"\s*\d+\s+\S+\s+\S+\s+\S", line)]
        if entries != ["doc.kml", "files/pin.png"]:
            failures.append("unzip -l lists %r" % entries)
        doc = os.path.join(folder, "doc.kml")
        with open(doc, "wb") as out:
            out.write(run("unzip", "-p", kmz, "doc.kml"))
        for path in (standard, doc, classic):
            run("xmllint", "--noout", "--nonet", path)

        with open(standard, encoding="utf-8") as f:
            text = f.read()
        descriptions = re.findall(r"<description><!\[CDATA\[(.*?)\]\]></description>", text, re.S)
        if len(descriptions) != len(records):
            failures.append("%d descriptions written for %d records" % (len(descriptions), len(records)))
        if '<href>files/pin.png</href>' not in open(doc, encoding="utf-8").read():
            failures.append("the KMZ's style does not point at files/pin.png")

        failures += check_features("KML standard", features(standard, "KML"), records, descriptions)
        failures += check_features("LIBKML standard", features(standard, "LIBKML"), records, descriptions)
        failures += check_features("LIBKML kmz", features(kmz, "LIBKML"), records, descriptions)
        failures += check_datums(cli, folder)
    for failure in failures[:40]:
        print(failure)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("%d placemarks read back by GDAL's KML and LIBKML drivers" % len(records))
    return 0


if __name__ == "__main__":
    sys.exit(main())
