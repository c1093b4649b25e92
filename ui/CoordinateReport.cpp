/*
 * Turns coordinate problems and datum shifts into the text the window shows. A problem report is
 * built from the inside out: each problem gets its phrase, a record's phrases are joined behind
 * its row and name, and the record lines go under a heading with their count. The wording is done
 * on QString for translation, while the functions hand back UTF-8 std::string.
 */
#include "ui/CoordinateReport.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>

#include "conversion/ProblemLines.h"
#include "source/GroupedNumber.h"

namespace merrowin::ui {
namespace {

constexpr std::size_t kWindowLines = 10;

QString OneLine(const std::string& text) { return QString::fromStdString(OneLineText(text)); }

}  // namespace

std::string ProblemTextChinese(const CoordinateProblem& problem) {
  const bool longitude = problem.axis == CoordinateAxis::Longitude;
  QString text;
  switch (problem.kind) {
    case CoordinateProblemKind::Empty:
      text = longitude ? QCoreApplication::translate("CoordinateReport", "经度为空")
                       : QCoreApplication::translate("CoordinateReport", "纬度为空");
      break;
    case CoordinateProblemKind::NotCoordinate:
      text = (longitude ? QCoreApplication::translate("CoordinateReport", "经度“%1”不是坐标")
                        : QCoreApplication::translate("CoordinateReport", "纬度“%1”不是坐标"))
                 .arg(OneLine(problem.text));
      break;
    case CoordinateProblemKind::OutOfRange:
      text = (longitude ? QCoreApplication::translate("CoordinateReport", "经度 %1 超出 -180～180")
                        : QCoreApplication::translate("CoordinateReport", "纬度 %1 超出 -90～90"))
                 .arg(OneLine(problem.text));
      break;
    // The two values are suspected together, so neither the axis nor the problem's text enters
    // this phrase.
    case CoordinateProblemKind::Swapped:
      text = QCoreApplication::translate("CoordinateReport", "经纬度可能颠倒");
      break;
  }
  return text.toStdString();
}

std::string RecordProblemLineChinese(const RecordProblem& record) {
  const std::string problems =
      JoinedProblems(record, ProblemTextChinese,
                     QCoreApplication::translate("CoordinateReport", "；").toStdString());
  // The row goes in first and brings no marker of its own, so the second call still finds %2 and
  // %3. It fills both in one pass, which keeps a "%3" in a record's name as it is.
  return QCoreApplication::translate("CoordinateReport", "第 %1 行（%2）：%3")
      .arg(record.row)
      .arg(OneLine(record.name), QString::fromStdString(problems))
      .toStdString();
}

std::string WindowProblemReport(const std::vector<RecordProblem>& records, bool skipped) {
  QString report = (skipped ? QCoreApplication::translate("CoordinateReport",
                                                          "以下 %1 条记录的坐标有问题，没有写入：")
                            : QCoreApplication::translate(
                                  "CoordinateReport", "以下 %1 条记录的坐标有问题，已按原样写入："))
                       .arg(records.size());
  for (std::size_t i = 0; i < records.size() && i < kWindowLines; ++i) {
    report += u'\n' + QString::fromStdString(RecordProblemLineChinese(records[i]));
  }
  // The subtraction is reached only above the limit, as unsigned sizes would wrap below zero: 12
  // records give 10 lines and "另有 2 条", exactly 10 give no closing line.
  if (records.size() > kWindowLines) {
    report += u'\n' + QCoreApplication::translate("CoordinateReport", "……另有 %1 条")
                          .arg(records.size() - kWindowLines);
  }
  return report.toStdString();
}

std::string WindowDatumReport(Datum datum, const DatumShifts& shifts) {
  const auto grouped = [](std::uint64_t number) {
    return QString::fromStdString(GroupedNumber(number));
  };
  const std::string_view name = DatumDisplayName(datum);
  // lround takes halves away from zero, so a largest shift of 641.5 is shown as 642.
  return QCoreApplication::translate("CoordinateReport",
                                     "已将 %1 个点从 %2 转换为 WGS-84，最大偏移 %3 米")
      .arg(grouped(shifts.points),
           QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
           grouped(static_cast<std::uint64_t>(std::lround(shifts.largestMetres))))
      .toStdString();
}

}  // namespace merrowin::ui
