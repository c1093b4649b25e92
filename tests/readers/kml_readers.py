#!/usr/bin/python3
"""Real KML readers over what merrowin-cli writes.

Writes a workbook with xlwt (hostile texts included), converts it to each form and checks:
xmllint finds every document well-formed; `unzip -l` lists doc.kml first in the KMZ; GDAL's
KML and LIBKML drivers read the standard file and LIBKML the KMZ, each giving back every
placemark with its name, its point to 1e-9 and its description exactly as written, hostile
cell texts as text inside the table; a sheet in each --datum lands at the published WGS-84
points. A second workbook, converted with fields, folders,
colours and times, is read back for its fields and their values (人口 and 类别 through LIBKML),
its folders and their counts, one style per category in the palette's colour, its TimeStamps,
and a record with a problem present without a point (absent with --skip-invalid). The classic
document's descriptions, as LIBKML hands them on, are parsed as HTML: they hold no element
that no cell put there. A missing tool or driver fails the test.

    /usr/bin/python3 kml_readers.py MERROWIN_CLI
"""
import datetime
import html
import math
import html.parser
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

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


GIS_FIELDS = ["名称", "经度", "纬度", "省份", "类别", "人口", "日期"]
PROVINCES = ["浙江", "江苏", "", "安徽"]
CATEGORIES = ["省会", "地级市", "县级市", "镇", "村", "乡", "区", "街道", "开发区", "新区", "港口", "<b>岛</b>"]
PALETTE = ["CC6677", "332288", "DDCC77", "117733", "88CCEE", "882255", "44AA99", "999933",
           "AA4499", "DDDDDD"]
KML = "{http://www.opengis.net/kml/2.2}"


def gis_rows():
    """Places with a province, a category, a population and a date; row 4 has no longitude."""
    out = []
    for i in range(60):
        day = datetime.date(2024, 1, 1) + datetime.timedelta(days=i)
        out.append(["城%d" % i, 100 + i * 0.25, 20 + i * 0.2, PROVINCES[i * 7 % 4],
                    CATEGORIES[i * 5 % len(CATEGORIES)], 1000 + i * 37, day])
    out[2][1] = ""
    return out


def write_gis_workbook(path, records):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet1")
    dates = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for c, name in enumerate(GIS_FIELDS):
        sheet.write(0, c, name)
    for r, record in enumerate(records, start=1):
        for c, value in enumerate(record):
            if value != "":
                sheet.write(r, c, value, dates if c == 6 else xlwt.Style.default_style)
    book.save(path)


def first_seen(values):
    seen = []
    for value in values:
        if value not in seen:
            seen.append(value)
    return seen


def check_gis(folder, cli):
    """Fields, folders, colours, times and the record without a point, through real readers."""
    failures = []
    records = gis_rows()
    workbook = os.path.join(folder, "gis.xls")
    write_gis_workbook(workbook, records)
    kml = os.path.join(folder, "gis.kml")
    options = ["--folder-column", "省份", "--color-column", "5", "--time-column", "日期"]
    run(cli, "--format", "standard", *options, workbook, kml)
    run("xmllint", "--noout", "--nonet", kml)
    folders = first_seen(p or "(空)" for p in (r[3] for r in records))
    categories = first_seen(r[4] for r in records)

    # LIBKML: one layer per folder in first-seen order, the columns as typed fields.
    source = gdal.OpenEx(kml, gdal.OF_VECTOR, allowed_drivers=["LIBKML"])
    names = [source.GetLayer(i).GetName() for i in range(source.GetLayerCount())]
    if names != folders:
        failures.append("LIBKML layers %r, folders %r" % (names, folders))
    by_name = {}
    for i in range(source.GetLayerCount()):
        layer = source.GetLayer(i)
        definition = layer.GetLayerDefn()
        types = {definition.GetFieldDefn(j).GetName(): definition.GetFieldDefn(j).GetTypeName()
                 for j in range(definition.GetFieldCount())}
        for field, wanted in (("人口", "Integer"), ("类别", "String"), ("经度", "Real")):
            if types.get(field) != wanted:
                failures.append("LIBKML layer %s: field %s is %r" % (layer.GetName(), field,
                                                                     types.get(field)))
        expected_count = sum(1 for r in records if (r[3] or "(空)") == layer.GetName())
        if layer.GetFeatureCount() != expected_count:
            failures.append("LIBKML layer %s: %d features, %d records" % (
                layer.GetName(), layer.GetFeatureCount(), expected_count))
        for feature in layer:
            by_name[feature.GetField("Name")] = (layer.GetName(), feature)
    for record in records:
        got = by_name.get(record[0])
        if got is None:
            failures.append("LIBKML: no placemark %s" % record[0])
            continue
        layer, feature = got
        if feature.GetField("人口") != record[5] or feature.GetField("类别") != record[4]:
            failures.append("LIBKML %s: 人口 %r 类别 %r, cells %r %r" % (
                record[0], feature.GetField("人口"), feature.GetField("类别"), record[5], record[4]))
        if feature.GetField("省份") != (record[3] or None) and feature.GetField("省份") != record[3]:
            failures.append("LIBKML %s: 省份 %r" % (record[0], feature.GetField("省份")))
        stamp = feature.GetFieldAsString("timestamp")
        if not stamp.startswith(record[6].strftime("%Y/%m/%d")):
            failures.append("LIBKML %s: timestamp %r, cell %s" % (record[0], stamp, record[6]))
        geometry = feature.GetGeometryRef()
        if (geometry is None) != (record[1] == ""):
            failures.append("LIBKML %s: geometry %r" % (record[0], geometry))

    # GDAL's KML driver: the same folders; it lists only placemarks with a point.
    source = gdal.OpenEx(kml, gdal.OF_VECTOR, allowed_drivers=["KML"])
    counts = [(source.GetLayer(i).GetName(), source.GetLayer(i).GetFeatureCount())
              for i in range(source.GetLayerCount())]
    expected = [(f, sum(1 for r in records if (r[3] or "(空)") == f and r[1] != ""))
                for f in folders]
    if counts != expected:
        failures.append("KML driver folders %r, expected %r" % (counts, expected))

    # One shared style per category, in the palette's colour by first-seen order.
    root = ElementTree.parse(kml).getroot()
    styles = {s.get("id"): s.find(KML + "IconStyle/" + KML + "color").text
              for s in root.iter(KML + "Style")}
    if len(styles) != len(categories):
        failures.append("%d styles for %d categories" % (len(styles), len(categories)))
    for placemark in root.iter(KML + "Placemark"):
        name = placemark.find(KML + "name").text
        record = next(r for r in records if r[0] == name)
        index = categories.index(record[4])
        rgb = PALETTE[index % len(PALETTE)]
        wanted = "ff" + (rgb[4:6] + rgb[2:4] + rgb[0:2]).lower()
        url = placemark.find(KML + "styleUrl").text
        if styles.get(url[1:]) != wanted:
            failures.append("%s (%s): colour %r, palette %r" % (name, record[4],
                                                                  styles.get(url[1:]), wanted))
        when = placemark.find(KML + "TimeStamp/" + KML + "when").text
        if when != record[6].isoformat():
            failures.append("%s: when %r, cell %s" % (name, when, record[6]))

    # Left out when asked.
    skipped = os.path.join(folder, "skipped.kmz")
    run(cli, "--skip-invalid", *options, workbook, skipped)
    source = gdal.OpenEx(skipped, gdal.OF_VECTOR, allowed_drivers=["LIBKML"])
    total = sum(source.GetLayer(i).GetFeatureCount() for i in range(source.GetLayerCount()))
    names = {f.GetField("Name") for i in range(source.GetLayerCount()) for f in source.GetLayer(i)}
    if total != len(records) - 1 or records[2][0] in names:
        failures.append("--skip-invalid KMZ: %d placemarks, %s among them: %r" % (
            total, records[2][0], records[2][0] in names))
    return failures


class Elements(html.parser.HTMLParser):
    """The start tags of an HTML text."""

    def __init__(self):
        super().__init__()
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)


def check_classic_html(path):
    """Every classic description, as LIBKML hands it on, holds only the table and the link."""
    failures = []
    source = gdal.OpenEx(path, gdal.OF_VECTOR, allowed_drivers=["LIBKML"])
    count = 0
    for i in range(source.GetLayerCount()):
        for feature in source.GetLayer(i):
            parser = Elements()
            parser.feed(feature.GetField("description") or "")
            parser.close()
            foreign = set(parser.tags) - {"table", "tr", "td", "a"}
            if foreign:
                failures.append("classic %s: elements %r in its description" % (
                    feature.GetField("Name"), sorted(foreign)))
            count += 1
    if count == 0:
        failures.append("LIBKML read no classic placemark")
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
        failures += check_classic_html(classic)
        failures += check_gis(folder, cli)
    for failure in failures[:40]:
        print(failure)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("%d placemarks read back by GDAL's KML and LIBKML drivers" % len(records))
    return 0


if __name__ == "__main__":
    sys.exit(main())
