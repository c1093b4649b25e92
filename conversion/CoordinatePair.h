#pragma once

#include <string>
#include <string_view>

namespace merrowin {

// The two numbers of a cell that holds both coordinates, in the cell's order.
struct CoordinateHalves {
  std::string first;
  std::string second;
};

// Splits "116.39,39.91", "116.39，39.91" (a full-width comma, as Chinese input methods type
// it), "116.39;39.91" or "116.39 39.91" at its first comma or semicolon, else at its first run
// of blanks between two parts. Each half keeps its text for the coordinate rules to read; a
// text with no separator is all `first`.
CoordinateHalves SplitCoordinatePair(std::string_view text);

}  // namespace merrowin
