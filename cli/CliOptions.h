#pragma once

#include "cli/CliArguments.h"
#include "conversion/ColumnChoice.h"
#include "conversion/ConversionCommand.h"
#include "source/Workbook.h"

namespace merrowin {

// The conversion the arguments ask for. The field width is read first, then the content
// width, each failing with the integer error; a field count that is no integer is kept to fail
// where the first record needs it, and without one every field of the sheet is described.
ConversionOptions CliConversionOptions(const CliArguments& arguments);

// The sheet and the reading of delimited text the arguments ask for. Throws UsageError for a
// delimiter that is not one usable character (or "tab") and for an empty encoding name.
ReadRequest CliReadRequest(const CliArguments& arguments);

// The columns the arguments choose, still as typed. Throws UsageError for an order other than
// lonlat or latlon, a combined column beside a longitude or latitude column, and a column
// list beside a field count.
PlaceColumnChoice CliColumnChoice(const CliArguments& arguments);

// Sets the output columns the arguments choose by header or number among `fieldNames`. Throws
// ColumnNotFound for one that is not there, and UsageError when the form written is the
// classic one, which has no place for them.
void ChooseOutputColumns(const CliArguments& arguments, const std::vector<std::string>& fieldNames,
                         ConversionOptions& options);

}  // namespace merrowin
