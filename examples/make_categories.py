#!/usr/bin/python3
"""Writes categories.xls: a few cities with 省份, 类别, 人口 and 日期, for the README's example.

    /usr/bin/python3 examples/make_categories.py [OUTPUT]   (default: categories.xls)
"""
import datetime
import sys

import xlwt

CITIES = [
    ("杭州", 120.1551, 30.2741, "浙江", "省会", 1237, "2024-05-01"),
    ("宁波", 121.5440, 29.8683, "浙江", "地级市", 962, "2024-05-02"),
    ("温州", 120.6994, 27.9943, "浙江", "地级市", 968, "2024-05-03"),
    ("南京", 118.7969, 32.0603, "江苏", "省会", 949, "2024-05-04"),
    ("苏州", 120.5853, 31.2989, "江苏", "地级市", 1291, "2024-05-05"),
    ("昆山", 120.9807, 31.3846, "江苏", "县级市", 209, "2024-05-06"),
    ("合肥", 117.2272, 31.8206, "安徽", "省会", 985, "2024-05-07"),
    ("芜湖", 118.4331, 31.3526, "安徽", "地级市", 373, "2024-05-08"),
]


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "categories.xls"
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet1")
    dates = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for column, name in enumerate(["名称", "经度", "纬度", "省份", "类别", "人口", "日期"]):
        sheet.write(0, column, name)
    for row, city in enumerate(CITIES, start=1):
        for column, value in enumerate(city[:6]):
            sheet.write(row, column, value)
        sheet.write(row, 6, datetime.datetime.strptime(city[6], "%Y-%m-%d"), dates)
    book.save(output)


if __name__ == "__main__":
    main()
