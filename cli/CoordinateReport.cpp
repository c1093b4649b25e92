#include "cli/CoordinateReport.h"

#include <cmath>

#include "conversion/ProblemLines.h"
#include "source/GroupedNumber.h"

namespace merrowin {
namespace {

constexpr std::size_t kCliLines = 20;

}  // namespace

std::string ProblemText(const CoordinateProblem& problem) {
  const bool longitude = problem.axis == CoordinateAxis::Longitude;
  const std::string column = longitude ? "longitude" : "latitude";
  switch (problem.kind) {
    case CoordinateProblemKind::Empty:
      return column + " is empty";
    case CoordinateProblemKind::NotCoordinate:
      return column + " \"" + OneLineText(problem.text) + "\" is not a coordinate";
    case CoordinateProblemKind::OutOfRange:
      return column + " \"" + OneLineText(problem.text) + "\" is out of range " +
             (longitude ? "-180..180" : "-90..90");
    case CoordinateProblemKind::Swapped:
      return "longitude and latitude look swapped";
  }
  return {};
}

std::string RecordProblemLine(const RecordProblem& record) {
  return "row " + std::to_string(record.row) + " (" + OneLineText(record.name) +
         "): " + JoinedProblems(record, ProblemText, "; ");
}

std::string CliProblemReport(const std::vector<RecordProblem>& records) {
  std::string report;
  for (std::size_t i = 0; i < records.size() && i < kCliLines; ++i) {
    report += RecordProblemLine(records[i]) + '\n';
  }
  if (records.size() > kCliLines) {
    report += "... and " + std::to_string(records.size() - kCliLines) + " more\n";
  }
  return report;
}

std::string CliDatumReport(Datum datum, const DatumShifts& shifts) {
  return "converted " + GroupedNumber(shifts.points) + (shifts.points == 1 ? " point" : " points") +
         " from " + std::string(DatumDisplayName(datum)) + " to WGS-84; largest shift " +
         GroupedNumber(static_cast<std::uint64_t>(std::lround(shifts.largestMetres))) + " m";
}

}  // namespace merrowin
