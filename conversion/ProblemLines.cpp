#include "conversion/ProblemLines.h"

namespace merrowin {

std::string OneLineText(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return shown;
}

std::string JoinedProblems(const RecordProblem& record,
                           std::string (*wording)(const CoordinateProblem&),
                           std::string_view separator) {
  std::string joined;
  for (const CoordinateProblem& problem : record.problems) {
    if (!joined.empty()) joined += separator;
    joined += wording(problem);
  }
  return joined;
}

}  // namespace merrowin
