#!/usr/bin/python3
"""Writes the map panel's offline base map from Natural Earth's physical layers.

Natural Earth is public domain ("Made with Natural Earth"). The GeoJSON files are read once
and the result, data/basemap.bin, is committed, so a build never needs them:
    python3 scripts/make-basemap.py [NATURALEARTH_DIR] [OUTPUT]
(defaults: ../shared/naturalearth and data/basemap.bin, from the repository's root).

The file, all integers little-endian:
    "MRWMAP01"                         8 bytes, uncompressed
    big-endian u32 payload size, then the payload as one zlib stream (the form Qt's
    qUncompress reads)
The payload:
    u8 layer count, then per layer:
        u8 kind (1 land 1:50m, 2 land 1:110m, 3 lakes, 4 rivers, 5 coastline)
        varint feature count, varint part count, varint point count (of the whole layer)
        then per feature:
            u8 rank (Natural Earth's scalerank; smaller is more prominent)
            varint part count, then per part (a polygon's ring or a line):
                varint point count, then per point the zigzag varint steps of x and y from
                the layer's previous point (the first from 0, 0)
x and y are the point's place in the Web Mercator world square, in units of 2^-22 of its side
(about 9.5 m at the equator): x from 180°W eastwards, y from 85.0511°N southwards (latitudes
beyond that limit are put on it). Projected here, the program only scales them when it loads.
Polygon rings do not repeat their first point; points that round to the same place as the
one before are left out.
"""
import json
import math
import os
import struct
import sys
import zlib

MAGIC = b"MRWMAP01"
UNITS_PER_SIDE = 1 << 22
LATITUDE_LIMIT = 85.0511287798
# Kind and file of each layer, in the order they are drawn.
LAYERS = [
    (1, "ne_50m_land.json"),
    (2, "ne_110m_land.json"),
    (3, "ne_50m_lakes.json"),
    (4, "ne_50m_rivers_lake_centerlines.json"),
    (5, "ne_50m_coastline.json"),
]
POLYGON_KINDS = {1, 2, 3}


def varint(value, out):
    while value >= 0x80:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)


def zigzag(value):
    return (value << 1) if value >= 0 else ((-value << 1) - 1)


def parts_of(geometry):
    """The rings of a (multi)polygon or the lines of a (multi)line, as lists of [lon, lat]."""
    kind, coordinates = geometry["type"], geometry["coordinates"]
    if kind in ("LineString",):
        return [coordinates]
    if kind in ("MultiLineString", "Polygon"):
        return coordinates
    if kind == "MultiPolygon":
        return [ring for polygon in coordinates for ring in polygon]
    raise ValueError("unexpected geometry " + kind)


def projected(lon, lat):
    phi = math.radians(max(-LATITUDE_LIMIT, min(LATITUDE_LIMIT, lat)))
    y = 0.5 - math.log(math.tan(math.pi / 4 + phi / 2)) / (2 * math.pi)
    return (round((lon + 180) / 360 * UNITS_PER_SIDE), round(y * UNITS_PER_SIDE))


def quantised(part, closed):
    points = []
    for lon, lat in ((p[0], p[1]) for p in part):
        point = projected(lon, lat)
        if not points or points[-1] != point:
            points.append(point)
    if closed and len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def encode_layer(kind, path, out):
    with open(path, encoding="utf-8") as source:
        features = json.load(source)["features"]
    closed = kind in POLYGON_KINDS
    minimum = 3 if closed else 2
    encoded = []
    for feature in features:
        if not feature.get("geometry"):
            continue  # one river in the 1:50m set has no geometry
        parts = [q for q in (quantised(p, closed) for p in parts_of(feature["geometry"]))
                 if len(q) >= minimum]
        if parts:
            rank = feature["properties"].get("scalerank")
            encoded.append((255 if rank is None else int(rank), parts))
    out.append(kind)
    varint(len(encoded), out)
    varint(sum(len(parts) for _, parts in encoded), out)
    varint(sum(len(part) for _, parts in encoded for part in parts), out)
    previous = (0, 0)
    points = 0
    for rank, parts in encoded:
        out.append(rank)
        varint(len(parts), out)
        for part in parts:
            varint(len(part), out)
            for point in part:
                varint(zigzag(point[0] - previous[0]), out)
                varint(zigzag(point[1] - previous[1]), out)
                previous = point
            points += len(part)
    return len(encoded), points


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "shared", "naturalearth")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "data", "basemap.bin")
    payload = bytearray([len(LAYERS)])
    for kind, name in LAYERS:
        features, points = encode_layer(kind, os.path.join(source, name), payload)
        print(f"{name}: {features} features, {points} points")
    packed = MAGIC + struct.pack(">I", len(payload)) + zlib.compress(bytes(payload), 9)
    with open(output, "wb") as target:
        target.write(packed)
    print(f"{output}: {len(packed)} bytes ({len(payload)} before compression)")


if __name__ == "__main__":
    main()
