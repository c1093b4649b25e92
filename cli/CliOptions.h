#pragma once

#include "cli/CliArguments.h"
#include "conversion/ConversionCommand.h"
#include "source/RecordSource.h"

namespace merrowin {

// The conversion the arguments ask for. The field width is read first, then the content
// width, each failing with the integer error; a field count that is no integer is kept to fail
// where the first record needs it, and without one every field of the sheet is described.
ConversionOptions CliConversionOptions(const CliArguments& arguments);

// Sets the columns the arguments choose by header or number among `source`'s fields. Throws
// UsageError naming the option and the columns there are when one is not there, or when the
// form written is the classic one, which has no place for them.
void ChooseCliColumns(const CliArguments& arguments, const RecordSource& source,
                      ConversionOptions& options);

}  // namespace merrowin
