/*
 * Shapes text for problem reports: one function shortens and flattens a single text, the other
 * runs the caller's wording over a record's problems and joins the results.
 */
#include "conversion/ProblemLines.h"

namespace merrowin {

namespace {

constexpr std::size_t kLongestShownText = 60;  // characters

// UTF-8 continuation bytes are 10xxxxxx, so counting only the other bytes counts characters, and a
// cut at such a byte splits none.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

std::string OneLineText(const std::string& text) {
  // Where the 60th and the 61st character start, if the text has them.
  std::size_t characters = 0, cut = text.size(), end = text.size();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!StartsCharacter(text[at])) continue;
    if (++characters == kLongestShownText) cut = at;
    if (characters == kLongestShownText + 1) {
      end = at;
      break;
    }
  }
  // Exactly 60 characters stay whole; with 61, the first 59 and the ellipsis make 60 again.
  std::string shown = end < text.size() ? text.substr(0, cut) + "…" : text;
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
