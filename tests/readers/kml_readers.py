#!/usr/bin/python3
"""Real KML readers over what merrowin-cli writes.

Writes a workbook with xlwt (hostile texts included), converts it to each form and checks:
xmllint finds every document well-formed; `unzip -l` lists doc.kml first in the KMZ; GDAL's
KML and LIBKML drivers read the standard file and LIBKML the KMZ, each giving back every
placemark with its name, its point to 1e-9 and its description exactly as written, hostile
cell texts as text inside the table. A missing tool or driver fails the test.

    /usr/bin/python3 kml_readers.py MERROWIN_CLI
"""
import html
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
    for failure in failures[:40]:
        print(failure)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("%d placemarks read back by GDAL's KML and LIBKML drivers" % len(records))
    return 0


if __name__ == "__main__":
    sys.exit(main())
