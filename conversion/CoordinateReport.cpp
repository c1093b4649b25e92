/*
 * Puts coordinate problems into words, in English for the command line and in Chinese for the
 * window. Both reports build on the same layers: a text for each problem, a line for each record
 * that joins those texts, and a capped list of lines that ends with the number left out. Cell
 * texts and names pass through OneLine on the way, so a record stays on one line.
 */
#include "conversion/CoordinateReport.h"

namespace merrowin {
namespace {

constexpr std::size_t kCliLines = 20;
constexpr std::size_t kWindowLines = 10;

std::string Count(std::size_t count) { return std::to_string(count); }

// A cell text or name in a report line: a line break or tab in it would break the line it
// stands in, so control characters show as blanks.
std::string OneLine(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    // Without the cast, a signed char would make the bytes of UTF-8 Chinese text negative, hence
    // below 0x20, and they would be blanked.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return shown;
}

// `text` is the function that words one problem, which lets both languages share this loop. The
// separator goes in only once something has been joined, so none leads or trails.
template <class Text>
std::string Joined(const RecordProblem& record, Text text, const char* separator) {
  std::string joined;
  for (const CoordinateProblem& problem : record.problems) {
    if (!joined.empty()) joined += separator;
    joined += text(problem);
  }
  return joined;
}

}  // namespace

std::string ProblemText(const CoordinateProblem& problem) {
  const bool longitude = problem.axis == CoordinateAxis::Longitude;
  const std::string column = longitude ? "longitude" : "latitude";
  switch (problem.kind) {
    case CoordinateProblemKind::Empty:
      return column + " is empty";
    case CoordinateProblemKind::NotCoordinate:
      return column + " \"" + OneLine(problem.text) + "\" is not a coordinate";
    case CoordinateProblemKind::OutOfRange:
      return column + " \"" + OneLine(problem.text) + "\" is out of range " +
             (longitude ? "-180..180" : "-90..90");
    case CoordinateProblemKind::Swapped:
      return "longitude and latitude look swapped";
  }
  // Reached only by a kind outside the enumerators.
  return {};
}

std::string ProblemTextChinese(const CoordinateProblem& problem) {
  const bool longitude = problem.axis == CoordinateAxis::Longitude;
  const std::string column = longitude ? "经度" : "纬度";
  switch (problem.kind) {
    case CoordinateProblemKind::Empty:
      return column + "为空";
    case CoordinateProblemKind::NotCoordinate:
      return column + "“" + OneLine(problem.text) + "”不是坐标";
    case CoordinateProblemKind::OutOfRange:
      return column + " " + OneLine(problem.text) + " 超出 " +
             (longitude ? "-180～180" : "-90～90");
    case CoordinateProblemKind::Swapped:
      return "经纬度可能颠倒";
  }
  return {};
}

std::string RecordProblemLine(const RecordProblem& record) {
  return "row " + std::to_string(record.row) + " (" + OneLine(record.name) +
         "): " + Joined(record, ProblemText, "; ");
}

std::string RecordProblemLineChinese(const RecordProblem& record) {
  return "第 " + std::to_string(record.row) + " 行（" + OneLine(record.name) + "）：" +
         Joined(record, ProblemTextChinese, "；");
}

std::string CliProblemReport(const std::vector<RecordProblem>& records) {
  std::string report;
  for (std::size_t i = 0; i < records.size() && i < kCliLines; ++i) {
    report += RecordProblemLine(records[i]) + '\n';
  }
  // With 25 records, 20 lines are followed by "... and 5 more"; with exactly 20 nothing follows.
  if (records.size() > kCliLines)
    report += "... and " + Count(records.size() - kCliLines) + " more\n";
  return report;
}

// Unlike CliProblemReport, an empty list still yields the heading, with a count of 0, so whether
// there is anything to report must be tested beforehand. The heading also states that the records
// were written as typed.
std::string WindowProblemReport(const std::vector<RecordProblem>& records) {
  std::string report = "以下 " + Count(records.size()) + " 条记录的坐标有问题，已按原样写入：";
  for (std::size_t i = 0; i < records.size() && i < kWindowLines; ++i) {
    // The break goes before each line, so the text ends without one.
    report += '\n' + RecordProblemLineChinese(records[i]);
  }
  if (records.size() > kWindowLines) {
    report += "\n……另有 " + Count(records.size() - kWindowLines) + " 条";
  }
  return report;
}

}  // namespace merrowin
