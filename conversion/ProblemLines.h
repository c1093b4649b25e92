#pragma once

#include <string>
#include <string_view>

#include "conversion/CoordinateCheck.h"

namespace merrowin {

// A cell text or name as it stands in one line of a problem report: control characters show
// as blanks, so a line break or tab in a cell cannot break the line, and a text longer than 60
// characters shows its first 59 and "…", so a cell of megabytes cannot make the line as long.
std::string OneLineText(const std::string& text);

// The record's problems each in the face's `wording`, joined by `separator`.
std::string JoinedProblems(const RecordProblem& record,
                           std::string (*wording)(const CoordinateProblem&),
                           std::string_view separator);

}  // namespace merrowin
