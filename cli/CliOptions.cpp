#include "cli/CliOptions.h"

#include "conversion/IntegerText.h"

namespace merrowin {

ConversionOptions CliConversionOptions(const CliArguments& arguments) {
  ConversionOptions options;
  options.fieldWidth = ParseIntegerText(arguments.fieldWidth);
  options.contentWidth = ParseIntegerText(arguments.contentWidth);
  if (arguments.fieldCount) options.fieldCount = DeferredInteger(*arguments.fieldCount);
  options.iconAddress = arguments.iconAddress;
  options.workbookPath = arguments.workbook;
  options.outputPath = arguments.output;
  options.form = arguments.format;
  options.skipInvalid = arguments.skipInvalid;
  options.datum = arguments.datum;
  return options;
}

}  // namespace merrowin
