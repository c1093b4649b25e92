/*
 * Words the problems a conversion met as lines for the command line. ProblemText phrases one
 * problem, RecordProblemLine joins those of a record, and CliProblemReport lists the records under
 * a shared limit of lines that CliTimeReport keeps too. The reports of problems return empty text
 * when there are none, so main can join them without asking, then splits the result at line breaks
 * and escapes each line for the terminal.
 */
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
  // The kinds are listed without a default, so a compiler that checks switches can point out a new
  // one. The empty text after the switch is left for a value outside the enumeration.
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

std::string CliProblemReport(const std::vector<RecordProblem>& records,
                             ConversionOutcome::ProblemRecords handling) {
  std::string report;
  if (records.empty()) return report;
  for (std::size_t i = 0; i < records.size() && i < kCliLines; ++i) {
    report += RecordProblemLine(records[i]) + '\n';
  }
  // With 23 records this says "... and 3 more", with exactly 20 nothing. The test also keeps the
  // unsigned subtraction from wrapping around for shorter lists. The count line below covers all
  // records, not just those listed.
  if (records.size() > kCliLines) {
    report += "... and " + std::to_string(records.size() - kCliLines) + " more\n";
  }
  const std::string count = std::to_string(records.size());
  const char* const noun = records.size() == 1 ? " record" : " records";
  switch (handling) {
    case ConversionOutcome::ProblemRecords::WrittenAsTyped:
      report += count + noun + " written with these coordinates as typed\n";
      break;
    case ConversionOutcome::ProblemRecords::WrittenWithoutPoint:
      report += count + noun + " written without a point\n";
      break;
    case ConversionOutcome::ProblemRecords::LeftOut:
      report += count + noun + " left out\n";
      break;
  }
  return report;
}

std::string CliTimeReport(const std::vector<TimeProblem>& problems) {
  std::string report;
  for (std::size_t i = 0; i < problems.size() && i < kCliLines; ++i) {
    const TimeProblem& problem = problems[i];
    report += "row " + std::to_string(problem.row) + " (" + OneLineText(problem.name) + "): " +
              (problem.end ? "end time \"" : "time \"") + OneLineText(problem.text) +
              "\" is not a date\n";
  }
  if (problems.size() > kCliLines) {
    report += "... and " + std::to_string(problems.size() - kCliLines) + " more\n";
  }
  if (!problems.empty()) {
    report += std::to_string(problems.size()) +
              (problems.size() == 1 ? " record" : " records") + " written without a time\n";
  }
  return report;
}

std::string CliMissingIconReport(const std::vector<std::string>& paths) {
  std::string report;
  for (const std::string& path : paths) {
    report += "icon file \"" + OneLineText(path) + "\" not found; its placemarks keep the default icon\n";
  }
  return report;
}

// The shift is rounded to whole metres, halves away from zero: 641.5 is shown as 642 and 0.4 as 0.
// The cast to an unsigned number needs a shift that is not negative.
std::string CliDatumReport(Datum datum, const DatumShifts& shifts) {
  return "converted " + GroupedNumber(shifts.points) + (shifts.points == 1 ? " point" : " points") +
         " from " + std::string(DatumDisplayName(datum)) + " to WGS-84; largest shift " +
         GroupedNumber(static_cast<std::uint64_t>(std::lround(shifts.largestMetres))) + " m";
}

}  // namespace merrowin
