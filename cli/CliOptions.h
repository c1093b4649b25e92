#pragma once

#include "cli/CliArguments.h"
#include "conversion/ConversionCommand.h"

namespace merrowin {

// The conversion the arguments ask for. The field width is read first, then the content
// width, each failing with the integer error; a field count that is no integer is kept to fail
// where the first record needs it, and without one every field of the sheet is described.
ConversionOptions CliConversionOptions(const CliArguments& arguments);

}  // namespace merrowin
