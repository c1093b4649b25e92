#pragma once

#include <string>
#include <vector>

#include "conversion/CoordinateCheck.h"
#include "conversion/PlaceDatum.h"

namespace merrowin {

// One problem in the command line's words: `latitude "95.2" is out of range -90..90`.
std::string ProblemText(const CoordinateProblem& problem);

// `row 12 (北京): ` and the record's problems, joined by "; ".
std::string RecordProblemLine(const RecordProblem& record);

// The command line's report: one line each for the first 20 records, then "... and N more";
// every line ends with a line break. Empty without problems.
std::string CliProblemReport(const std::vector<RecordProblem>& records);

// The line saying what a conversion from `datum` moved, without a line break:
// "converted 2,015 points from GCJ-02 to WGS-84; largest shift 642 m".
std::string CliDatumReport(Datum datum, const DatumShifts& shifts);

}  // namespace merrowin
