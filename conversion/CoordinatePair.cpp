/*
 * Cuts one text into two halves at its earliest separator and falls back on blanks only when there
 * is none, without checking that the halves are numbers.
 */
#include "conversion/CoordinatePair.h"

#include <algorithm>
#include <array>

#include "conversion/CoordinateText.h"

namespace merrowin {
namespace {

constexpr std::array<std::string_view, 3> kSeparators = {",", "\xEF\xBC\x8C", ";"};  // ， is U+FF0C

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CoordinateHalves SplitCoordinatePair(std::string_view text) {
  std::size_t at = std::string_view::npos, length = 0;
  for (const std::string_view separator : kSeparators) {
    const std::size_t found = text.find(separator);
    // npos is the largest value, so a separator that is not found never wins. "1;2,3" splits at
    // the semicolon, leaving "2,3" as the second half.
    if (found < at) {
      at = found;
      // The full-width comma takes three bytes, all of which must be skipped.
      length = separator.size();
    }
  }
  if (at == std::string_view::npos) {
    // Blanks around the pair are no separator; those between its parts are.
    const std::string_view trimmed = TrimCoordinateBlanks(text);
    const auto blank = std::find_if(trimmed.begin(), trimmed.end(), IsBlank);
    if (blank == trimmed.end()) return {std::string(text), {}};
    const auto next = std::find_if_not(blank, trimmed.end(), IsBlank);
    return {std::string(trimmed.begin(), blank), std::string(next, trimmed.end())};
  }
  return {std::string(text.substr(0, at)), std::string(text.substr(at + length))};
}

}  // namespace merrowin
