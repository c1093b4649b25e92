#include "ui/CoordinateReport.h"

#include <cmath>

#include "conversion/ProblemLines.h"
#include "source/GroupedNumber.h"

namespace merrowin::ui {
namespace {

constexpr std::size_t kWindowLines = 10;

}  // namespace

std::string ProblemTextChinese(const CoordinateProblem& problem) {
  const bool longitude = problem.axis == CoordinateAxis::Longitude;
  const std::string column = longitude ? "经度" : "纬度";
  switch (problem.kind) {
    case CoordinateProblemKind::Empty:
      return column + "为空";
    case CoordinateProblemKind::NotCoordinate:
      return column + "“" + OneLineText(problem.text) + "”不是坐标";
    case CoordinateProblemKind::OutOfRange:
      return column + " " + OneLineText(problem.text) + " 超出 " +
             (longitude ? "-180～180" : "-90～90");
    case CoordinateProblemKind::Swapped:
      return "经纬度可能颠倒";
  }
  return {};
}

std::string RecordProblemLineChinese(const RecordProblem& record) {
  return "第 " + std::to_string(record.row) + " 行（" + OneLineText(record.name) + "）：" +
         JoinedProblems(record, ProblemTextChinese, "；");
}

std::string WindowProblemReport(const std::vector<RecordProblem>& records) {
  std::string report =
      "以下 " + std::to_string(records.size()) + " 条记录的坐标有问题，已按原样写入：";
  for (std::size_t i = 0; i < records.size() && i < kWindowLines; ++i) {
    report += '\n' + RecordProblemLineChinese(records[i]);
  }
  if (records.size() > kWindowLines) {
    report += "\n……另有 " + std::to_string(records.size() - kWindowLines) + " 条";
  }
  return report;
}

std::string WindowDatumReport(Datum datum, const DatumShifts& shifts) {
  return "已将 " + GroupedNumber(shifts.points) + " 个点从 " +
         std::string(DatumDisplayName(datum)) + " 转换为 WGS-84，最大偏移 " +
         GroupedNumber(static_cast<std::uint64_t>(std::lround(shifts.largestMetres))) + " 米";
}

}  // namespace merrowin::ui
