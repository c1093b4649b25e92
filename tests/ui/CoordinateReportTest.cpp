/*
 * Checks the Chinese report texts by comparing whole strings, so a change to wording, punctuation
 * or number format fails here. Qt Test runs the slot ending in _data first, then calls the slot of
 * the same name once per row, and QFETCH picks up that row's columns by name. The other two slots
 * build their input inline and check the shortened list and the datum summary.
 */
#include <QTest>

#include "ui/CoordinateReport.h"

using merrowin::CoordinateAxis;
using merrowin::CoordinateProblemKind;
using merrowin::RecordProblem;

// QFETCH and addColumn store values by metatype, so the type must be declared here, at global
// scope and ahead of its first use.
Q_DECLARE_METATYPE(RecordProblem)

namespace {

constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;
using Kind = CoordinateProblemKind;

}  // namespace

class CoordinateReportTest : public QObject {
  Q_OBJECT

 private slots:
  void linesInTheWindowsWords_data() {
    QTest::addColumn<RecordProblem>("record");
    QTest::addColumn<QString>("chinese");
    QTest::addRow("out_of_range") << RecordProblem{12, "北京", {{Kind::OutOfRange, kLat, "95.2"}}}
                                  << "第 12 行（北京）：纬度 95.2 超出 -90～90";
    QTest::addRow("longitude_out_of_range")
        << RecordProblem{2, "a", {{Kind::OutOfRange, kLon, "181"}}}
        << "第 2 行（a）：经度 181 超出 -180～180";
    QTest::addRow("empty") << RecordProblem{13, "上海", {{Kind::Empty, kLon, {}}}}
                           << "第 13 行（上海）：经度为空";
    QTest::addRow("not_a_coordinate")
        << RecordProblem{14, "广州", {{Kind::NotCoordinate, kLat, "abc"}}}
        << "第 14 行（广州）：纬度“abc”不是坐标";
    QTest::addRow("swapped") << RecordProblem{15, "深圳", {{Kind::Swapped, kLon, {}}}}
                             << "第 15 行（深圳）：经纬度可能颠倒";
    QTest::addRow("two_problems")
        << RecordProblem{16, "", {{Kind::Empty, kLon, {}}, {Kind::NotCoordinate, kLat, "x"}}}
        << "第 16 行（）：经度为空；纬度“x”不是坐标";
    // Line breaks and tabs inside a cell come out as single spaces, which keeps each record on one
    // line of the report.
    QTest::addRow("line_break_in_the_cell")
        << RecordProblem{17, "b\nc", {{Kind::NotCoordinate, kLon, "1\n2\t3"}}}
        << "第 17 行（b c）：经度“1 2 3”不是坐标";
    // a name of megabytes shows its first 59 characters and "…"
    QTest::addRow("long_name") << RecordProblem{18, std::string(4'000'000, 'n') + "北京",
                                                {{Kind::Empty, kLon, {}}}}
                               << "第 18 行（" + QString(59, 'n') + "…）：经度为空";
  }

  void linesInTheWindowsWords() {
    QFETCH(RecordProblem, record);
    QFETCH(QString, chinese);
    QCOMPARE(QString::fromStdString(merrowin::ui::RecordProblemLineChinese(record)), chinese);
  }

  void longReportsEndWithTheCountOfTheRest() {
    std::vector<RecordProblem> records;
    std::string window = "以下 23 条记录的坐标有问题，已按原样写入：";
    // Rows 2 to 24 make 23 records. Only rows 2 to 11, ten of them, are listed, which leaves 23 -
    // 10 = 13 for the closing line.
    for (int row = 2; row < 25; ++row) {
      records.push_back({row, "p", {{Kind::Empty, kLat, {}}}});
      if (row < 12) window += "\n第 " + std::to_string(row) + " 行（p）：纬度为空";
    }
    QCOMPARE(merrowin::ui::WindowProblemReport(records), window + "\n……另有 13 条");
    // Exactly ten records still fit, so no closing count may appear.
    records.resize(10);
    QCOMPARE(merrowin::ui::WindowProblemReport(records).find("另有"), std::string::npos);
  }

  void datumReportInTheWindowsWords() {
    using merrowin::Datum;
    QCOMPARE(QString::fromStdString(merrowin::ui::WindowDatumReport(Datum::Gcj02, {2015, 642.4})),
             QString("已将 2,015 个点从 GCJ-02 转换为 WGS-84，最大偏移 642 米"));
    // 1234.5 is exact in binary, so this pins halves rounding up: rounding to even would give
    // 1,234.
    QCOMPARE(QString::fromStdString(merrowin::ui::WindowDatumReport(Datum::Bd09, {1, 1234.5})),
             QString("已将 1 个点从 BD-09 转换为 WGS-84，最大偏移 1,235 米"));
  }
};

QTEST_MAIN(CoordinateReportTest)
#include "CoordinateReportTest.moc"
