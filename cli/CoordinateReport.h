#pragma once

#include <string>
#include <vector>

#include "conversion/ConversionCommand.h"
#include "conversion/CoordinateCheck.h"
#include "conversion/PlaceDatum.h"

namespace merrowin {

// One problem in the command line's words: `latitude "95.2" is out of range -90..90`.
std::string ProblemText(const CoordinateProblem& problem);

// `row 12 (北京): ` and the record's problems, joined by "; ".
std::string RecordProblemLine(const RecordProblem& record);

// The command line's report: one line each for the first 20 records, then "... and N more",
// then one line saying what became of them (`3 records written without a point`); every line
// ends with a line break. Empty without problems.
std::string CliProblemReport(const std::vector<RecordProblem>& records,
                             ConversionOutcome::ProblemRecords handling);

// The command line's report of times that are no dates, as CliProblemReport reports
// coordinates: `row 5 (北京): time "soon" is not a date`, the first 20, then a count line.
std::string CliTimeReport(const std::vector<TimeProblem>& problems);

// One line per icon file that is not there: `icon file "/p/a.png" not found; its placemarks
// keep the default icon`.
std::string CliMissingIconReport(const std::vector<std::string>& paths);

// The line saying what a conversion from `datum` moved, without a line break:
// "converted 2,015 points from GCJ-02 to WGS-84; largest shift 642 m".
std::string CliDatumReport(Datum datum, const DatumShifts& shifts);

}  // namespace merrowin
