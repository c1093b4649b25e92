#!/usr/bin/python3
"""Writes the benchmark workbook: sheet `sheet1`, a header row and RECORDS rows of places.

The same arguments always give the same bytes (own pseudo-random sequence, no clock), so runs
compare like with like. Ten columns: Chinese name, longitude and latitude with decimals,
integers, a date, an amount in yuan, more text and some empty cells. Run with Debian's
/usr/bin/python3 (python3-xlwt):
    /usr/bin/python3 bench/make_workbook.py OUTPUT.xls [RECORDS]
RECORDS defaults to 65535, the most a sheet holds under its header row.
"""
import datetime
import sys

import xlwt

MOST_RECORDS = 65535
HEADER = ["名称", "经度", "纬度", "人口", "建立日期", "预算", "省份", "邮编", "备注", "海拔"]
PROVINCES = ["北京", "上海", "广东", "四川", "浙江", "江苏", "湖北", "云南", "陕西", "黑龙江"]
SYLLABLES = "安宁平阳和兴福泰康永昌盛华新东西南北山川河湖城镇乡村桥港"
REMARKS = ["历史名城", "交通枢纽", "沿海 & 港口", "<山区>", "工业基地", "旅游胜地", ""]


class Sequence:
    """A linear congruential generator: identical on every Python and machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % bound


def write_workbook(path, records):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet1")
    coordinate = xlwt.easyxf(num_format_str="0.000000")
    date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    money = xlwt.easyxf(num_format_str='"¥"#,##0.00')
    for column, name in enumerate(HEADER):
        sheet.write(0, column, name)

    sequence = Sequence(20240601)
    first_day = datetime.date(1950, 1, 1)
    for record in range(records):
        row = record + 1
        name = "".join(SYLLABLES[sequence.next(len(SYLLABLES))] for _ in range(2 + sequence.next(3)))
        sheet.write(row, 0, name + "市")
        sheet.write(row, 1, 73.5 + sequence.next(61_500_000) / 1_000_000, coordinate)
        sheet.write(row, 2, 18.2 + sequence.next(35_300_000) / 1_000_000, coordinate)
        sheet.write(row, 3, 1000 + sequence.next(20_000_000))
        sheet.write(row, 4, first_day + datetime.timedelta(days=sequence.next(27_000)), date)
        sheet.write(row, 5, sequence.next(1_000_000_000) / 100, money)
        sheet.write(row, 6, PROVINCES[sequence.next(len(PROVINCES))])
        if sequence.next(5):  # every fifth postcode or so is missing
            sheet.write(row, 7, 100000 + sequence.next(900000))
        remark = REMARKS[sequence.next(len(REMARKS))]
        if remark:
            sheet.write(row, 8, remark)
        if sequence.next(3):
            sheet.write(row, 9, sequence.next(500000) / 100)
    book.save(path)


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    records = int(argv[2]) if len(argv) == 3 else MOST_RECORDS
    if not 0 <= records <= MOST_RECORDS:
        sys.exit(f"RECORDS must be 0 … {MOST_RECORDS}")
    write_workbook(argv[1], records)


if __name__ == "__main__":
    main(sys.argv)
