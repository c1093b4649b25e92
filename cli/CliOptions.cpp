#include "cli/CliOptions.h"

#include "conversion/ColumnChoice.h"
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
  options.fields = !arguments.noFields;
  options.timeZone = arguments.timeZone.value_or("");
  return options;
}

void ChooseCliColumns(const CliArguments& arguments, const RecordSource& source,
                      ConversionOptions& options) {
  struct Choice {
    const char* option;
    const std::optional<std::string>& text;
    std::optional<int>& column;
  };
  const Choice choices[] = {
      {"--folder-column", arguments.folderColumn, options.folderColumn},
      {"--color-column", arguments.colorColumn, options.colorColumn},
      {"--icon-column", arguments.iconColumn, options.iconColumn},
      {"--time-column", arguments.timeColumn, options.timeColumn},
      {"--time-end-column", arguments.timeEndColumn, options.timeEndColumn},
  };
  const KmlForm form = options.form.value_or(FormOfFileName(options.outputPath));
  std::vector<std::string> fieldNames;
  for (int field = 0; field < source.FieldCount(); ++field) {
    fieldNames.push_back(source.FieldDisplayName(field));
  }
  for (const Choice& choice : choices) {
    if (!choice.text) continue;
    if (form == KmlForm::Classic) {
      throw UsageError(std::string("option ") + choice.option +
                       " needs --format standard or kmz");
    }
    try {
      choice.column = ResolveColumn(fieldNames, *choice.text);
    } catch (const ColumnChoiceFailure& failure) {
      throw UsageError(std::string(choice.option) + ": " + failure.what());
    }
  }
}

}  // namespace merrowin
