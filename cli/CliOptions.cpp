/*
 * Turns the parsed command line into what the conversion takes: the read request for the workbook,
 * the column choice and the options. main builds the first two before it opens the workbook, so a
 * bad delimiter or clashing options fail without any reading. ChooseOutputColumns comes last,
 * because it needs the sheet's field names as well as options whose form and output path are
 * already set.
 */
#include "cli/CliOptions.h"

#include "conversion/ColumnChoice.h"
#include "conversion/IntegerText.h"

namespace merrowin {
namespace {

// Gives one item more than there are commas, empty ones included: "a,,b" gives "a", "" and "b".
// Nothing is trimmed and a comma cannot be quoted, so a header that holds one has to be chosen by
// its number.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t comma = list.find(','); comma != std::string::npos;
       comma = list.find(',', start)) {
    items.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  items.push_back(list.substr(start));
  return items;
}

}  // namespace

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
  options.fields = !arguments.noFields;
  options.timeZone = arguments.timeZone.value_or("");
  return options;
}

ReadRequest CliReadRequest(const CliArguments& arguments) {
  ReadRequest request;
  if (arguments.sheet) request.sheet = SheetChoice::Named(*arguments.sheet);
  if (arguments.encoding) {
    if (arguments.encoding->empty()) throw UsageError("option --encoding needs an encoding name");
    request.text.encoding = *arguments.encoding;
  }
  if (arguments.delimiter) {
    // A tab is hard to type into a shell command, so it may be named.
    const std::string& typed = *arguments.delimiter;
    // Empty text becomes '\0' and fails the test below because its size is not 1. "ab" gives 'a'
    // and fails for its size 2, while "tab" passes the size test because it has become '\t'.
    const char delimiter = typed == "tab" || typed == "\\t" ? '\t'
                           : typed.empty()                  ? '\0'
                                                            : typed[0];
    if ((typed.size() != 1 && delimiter != '\t') || !IsUsableDelimiter(delimiter)) {
      throw UsageError(
          "the delimiter must be one ASCII character other than a quote or a line break, or tab");
    }
    request.text.delimiter = delimiter;
  }
  return request;
}

PlaceColumnChoice CliColumnChoice(const CliArguments& arguments) {
  PlaceColumnChoice choice;
  choice.name = arguments.nameColumn;
  choice.longitude = arguments.longitudeColumn;
  choice.latitude = arguments.latitudeColumn;
  choice.coordinates = arguments.coordinatesColumn;
  if (choice.coordinates && (choice.longitude || choice.latitude)) {
    throw UsageError(
        "--coordinates-column cannot be given with --longitude-column or --latitude-column");
  }
  if (arguments.coordinateOrder) {
    // "lonlat" is accepted but sets nothing: it relies on the order a new PlaceColumnChoice starts
    // with.
    if (*arguments.coordinateOrder == "latlon") {
      choice.order = CoordinateOrder::LatLon;
    } else if (*arguments.coordinateOrder != "lonlat") {
      throw UsageError("unknown coordinate order \"" + *arguments.coordinateOrder +
                       "\" (lonlat or latlon)");
    }
  }
  if (arguments.columns) {
    if (arguments.fieldCount) throw UsageError("--columns cannot be given with --field-count");
    choice.description = SplitList(*arguments.columns);
  }
  return choice;
}

void ChooseOutputColumns(const CliArguments& arguments, const std::vector<std::string>& fieldNames,
                         ConversionOptions& options) {
  // Pairs an option with the place its column goes to. Both members after the name are references,
  // so assigning `column` in the loop writes straight into `options`, even through a const Choice.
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
  for (const Choice& choice : choices) {
    if (!choice.text) continue;
    // Tested only for an option that was given, so a classic conversion without these options
    // passes. It comes before the lookup, so the wrong form is reported even when the column is
    // missing too.
    if (form == KmlForm::Classic) {
      throw UsageError(std::string("option ") + choice.option +
                       " needs --format standard or kmz");
    }
    choice.column = ResolveColumn(*choice.text, fieldNames);
  }
}

}  // namespace merrowin
