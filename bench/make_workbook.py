#!/usr/bin/python3
"""Writes the benchmark workbook: sheet `sheet1`, a header row and RECORDS rows of places.

The same arguments always give the same cells (own pseudo-random sequence, no clock), in every
format, so runs and formats compare like with like. Ten columns: Chinese name, longitude and
latitude with decimals, integers, a date, an amount in yuan, more text and some empty cells.
The format follows OUTPUT's suffix:
    .xls   Excel 97-2003, with python3-xlwt; RECORDS at most 65535, the default
    .xlsx  with python3-xlsxwriter: texts in the shared strings, as Excel writes them;
           RECORDS at most 1048575 (a full sheet under its header row)
    .ods   the .xls converted by LibreOffice (soffice --headless), as LibreOffice saves it;
           RECORDS at most 65535
    .csv   the cells as Excel's "CSV UTF-8" saves them (a byte-order mark, commas, CR LF,
           each number as its format shows it), with Python's own csv module; RECORDS at
           most 1048575
Run with Debian's /usr/bin/python3:
    /usr/bin/python3 bench/make_workbook.py OUTPUT [RECORDS]
"""
import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

MOST_RECORDS = {".xls": 65535, ".xlsx": 1048575, ".ods": 65535, ".csv": 1048575}
HEADER = ["名称", "经度", "纬度", "人口", "建立日期", "预算", "省份", "邮编", "备注", "海拔"]
PROVINCES = ["北京", "上海", "广东", "四川", "浙江", "江苏", "湖北", "云南", "陕西", "黑龙江"]
SYLLABLES = "安宁平阳和兴福泰康永昌盛华新东西南北山川河湖城镇乡村桥港"
REMARKS = ["历史名城", "交通枢纽", "沿海 & 港口", "<山区>", "工业基地", "旅游胜地", ""]
# Number formats by name: the same format strings in every file format.
FORMATS = {"coordinate": "0.000000", "date": "yyyy-mm-dd", "money": '"¥"#,##0.00'}


class Sequence:
    """A linear congruential generator: identical on every Python and machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % bound


def places(records):
    """Yields each record as ten cells: None for an empty cell, else (value, format name)."""
    sequence = Sequence(20240601)
    first_day = datetime.date(1950, 1, 1)
    for _ in range(records):
        row = [None] * len(HEADER)
        name = "".join(SYLLABLES[sequence.next(len(SYLLABLES))] for _ in range(2 + sequence.next(3)))
        row[0] = (name + "市", None)
        row[1] = (73.5 + sequence.next(61_500_000) / 1_000_000, "coordinate")
        row[2] = (18.2 + sequence.next(35_300_000) / 1_000_000, "coordinate")
        row[3] = (1000 + sequence.next(20_000_000), None)
        row[4] = (first_day + datetime.timedelta(days=sequence.next(27_000)), "date")
        row[5] = (sequence.next(1_000_000_000) / 100, "money")
        row[6] = (PROVINCES[sequence.next(len(PROVINCES))], None)
        if sequence.next(5):  # every fifth postcode or so is missing
            row[7] = (100000 + sequence.next(900000), None)
        remark = REMARKS[sequence.next(len(REMARKS))]
        if remark:
            row[8] = (remark, None)
        if sequence.next(3):
            row[9] = (sequence.next(500000) / 100, None)
        yield row


def write_xls(path, records):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet1")
    styles = {name: xlwt.easyxf(num_format_str=text) for name, text in FORMATS.items()}
    for column, name in enumerate(HEADER):
        sheet.write(0, column, name)
    for record, row in enumerate(places(records)):
        for column, cell in enumerate(row):
            if cell is not None:
                value, style = cell
                if style:
                    sheet.write(record + 1, column, value, styles[style])
                else:
                    sheet.write(record + 1, column, value)
    book.save(path)


def write_xlsx(path, records):
    # XlsxWriter's constant_memory mode and openpyxl's write-only mode both write inline
    # strings; Excel writes shared strings, so the whole sheet is held here until it is saved.
    import xlsxwriter

    book = xlsxwriter.Workbook(path, {"strings_to_numbers": False, "strings_to_urls": False})
    sheet = book.add_worksheet("sheet1")
    styles = {name: book.add_format({"num_format": text}) for name, text in FORMATS.items()}
    sheet.write_row(0, 0, HEADER)
    for record, row in enumerate(places(records)):
        for column, cell in enumerate(row):
            if cell is None:
                continue
            value, style = cell
            if style == "date":
                sheet.write_datetime(record + 1, column, value, styles[style])
            elif isinstance(value, str):
                sheet.write_string(record + 1, column, value)
            else:
                sheet.write_number(record + 1, column, value, styles[style] if style else None)
    book.close()


def shown(value, style):
    """A cell's text as its number format shows it, which is what a CSV file holds."""
    if style == "coordinate":
        return "%.6f" % value
    if style == "date":
        return value.isoformat()
    if style == "money":
        return "¥{:,.2f}".format(value)
    if isinstance(value, float):
        return ("%.2f" % value).rstrip("0").rstrip(".")
    return str(value)


def write_csv(path, records):
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        writer = csv.writer(f, lineterminator="\r\n")
        writer.writerow(HEADER)
        for row in places(records):
            writer.writerow("" if cell is None else shown(*cell) for cell in row)


def write_ods(path, records):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if soffice is None:
        sys.exit("make_workbook.py: .ods needs LibreOffice (libreoffice-calc-nogui)")
    with tempfile.TemporaryDirectory() as folder:
        stem = os.path.splitext(os.path.basename(path))[0]
        # From the .xls: LibreOffice 7.4 renames a sheet1 it imports from .xlsx to "sheet1 -1".
        xls = os.path.join(folder, stem + ".xls")
        write_xls(xls, records)
        subprocess.run([soffice, f"-env:UserInstallation=file://{folder}/profile", "--headless",
                        "--convert-to", "ods", "--outdir", folder, xls],
                       check=True, stdout=subprocess.DEVNULL)
        shutil.move(os.path.join(folder, stem + ".ods"), path)


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    suffix = os.path.splitext(argv[1])[1].lower()
    if suffix not in MOST_RECORDS:
        sys.exit(__doc__)
    records = int(argv[2]) if len(argv) == 3 else 65535
    if not 0 <= records <= MOST_RECORDS[suffix]:
        sys.exit(f"RECORDS must be 0 … {MOST_RECORDS[suffix]} for {suffix}")
    writers = {".xls": write_xls, ".xlsx": write_xlsx, ".ods": write_ods, ".csv": write_csv}
    writers[suffix](argv[1], records)


if __name__ == "__main__":
    main(sys.argv)
