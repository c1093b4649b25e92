#!/usr/bin/python3
"""Writes the two sheets that show whether memory follows the cells or the bounding box:
    corners.xls   values only in A1 and IV65536 (the first and the last cell a sheet has);
    full.xls      every one of the 65,536 x 256 cells a number (one MULRK record per row).
Run with Debian's /usr/bin/python3 (python3-xlwt, for its compound-file writer):
    /usr/bin/python3 bench/make_extreme_sheets.py OUTDIR
"""
import os
import struct
import sys

import xlwt
from xlwt.CompoundDoc import XlsDoc

ROWS, COLUMNS = 65536, 256


def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


def write_corners(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet1")
    sheet.write(0, 0, "名称")
    sheet.write(ROWS - 1, COLUMNS - 1, 1.5)
    book.save(path)


def write_full(path):
    def bof(kind):
        return record(0x0809, struct.pack("<HHII", 0x0600, kind, 0, 0) + bytes(4))

    name = b"sheet1"
    def globals_for(sheet_offset):
        entry = struct.pack("<IBBBB", sheet_offset, 0, 0, len(name), 0) + name
        return bof(0x0005) + record(0x0085, entry) + record(0x000A, b"")

    sheet_offset = len(globals_for(0))
    rows = bytearray(bof(0x0010))
    for row in range(ROWS):
        # RK integers: (value << 2) | 2; XF 0 shows them as plain numbers.
        cells = b"".join(struct.pack("<HI", 0, (((row * COLUMNS + column) % 1_000_000) << 2) | 2)
                         for column in range(COLUMNS))
        rows += record(0x00BD, struct.pack("<HH", row, 0) + cells + struct.pack("<H", COLUMNS - 1))
    rows += record(0x000A, b"")
    XlsDoc().save(path, globals_for(sheet_offset) + bytes(rows))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write_corners(os.path.join(out, "corners.xls"))
    write_full(os.path.join(out, "full.xls"))
