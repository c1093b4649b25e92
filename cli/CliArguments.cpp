/*
 * Turns the command line's arguments into a CliArguments record and holds the help text.
 * ParseCliArguments walks the arguments once, sorting them into options and positional ones;
 * ChoiceTarget tells it where the value of a plain text option is stored. Forms, datums and the
 * time zone are checked here, while numbers, columns and sheet names are passed on as the text
 * that was typed. Wrong usage leaves as a UsageError, so a returned record has passed the checks
 * that apply to its action.
 */
#include "cli/CliArguments.h"

#include <string_view>
#include <utility>

#include "conversion/TimeText.h"

namespace merrowin {

// One literal joined from adjacent pieces, so each line has to bring its own \n. The option names
// and defaults in it are plain text, not tied to the parser: a change to either has to be made in
// both places.
const char* const kCliUsage =
    "Usage: merrowin-cli [OPTIONS] WORKBOOK OUTPUT\n"
    "       merrowin-cli --list-sheets WORKBOOK\n"
    "Converts a worksheet (sheet1 unless --sheet chooses another) of a workbook (Excel\n"
    "97-2003 .xls, Excel 2007 and later .xlsx/.xlsm, OpenDocument .ods; known by its\n"
    "content) or a delimited text file (.csv, .tsv, .txt) into a KML or KMZ file (see\n"
    "Forms): one placemark per row, name, longitude and latitude from the first three\n"
    "columns, or from the columns the header names when those do not hold coordinates.\n"
    "\n"
    "Options (a value may also follow an equals sign, --field-width=120):\n"
    "  --sheet SHEET       the worksheet to read: its name or its number from 1\n"
    "  --list-sheets WORKBOOK\n"
    "                      print the workbook's worksheets, one a line, and exit\n"
    "  --name-column COL   the column of the names: a header text or a number from 1\n"
    "  --longitude-column COL\n"
    "                      the column of the longitudes\n"
    "  --latitude-column COL\n"
    "                      the column of the latitudes\n"
    "  --coordinates-column COL\n"
    "                      one column holding both coordinates (116.39,39.91)\n"
    "  --coordinate-order ORDER\n"
    "                      lonlat or latlon, the order in that column (default: lonlat)\n"
    "  --columns LIST      the description table's columns, comma-separated header\n"
    "                      texts or numbers, in that order (default: the first\n"
    "                      --field-count columns)\n"
    "  --encoding NAME     the text encoding of delimited text (default: its byte-order\n"
    "                      mark's, else UTF-8 when it is, else GB18030)\n"
    "  --delimiter C       the character between fields of delimited text, or tab\n"
    "                      (default: whichever of , ; tab | splits its first lines)\n"
    "  --field-count N     columns in each description table (default: all columns)\n"
    "  --field-width N     width of the name column of the table (default: 100)\n"
    "  --content-width N   width of the value column of the table (default: 100)\n"
    "  --icon ADDRESS      give every placemark this icon (a web address or a file name\n"
    "                      relative to the KML file; may be empty)\n"
    "  --format FORM       the file to write: classic, standard or kmz (default: kmz when\n"
    "                      OUTPUT ends in .kmz, in any letter case, classic otherwise)\n"
    "  --skip-invalid      leave out the records whose coordinates are empty, no\n"
    "                      coordinates, out of range or look swapped (they are\n"
    "                      reported on standard error either way; standard and kmz\n"
    "                      otherwise write them without a point)\n"
    "  --datum DATUM       the datum the sheet's coordinates are given in, moved onto\n"
    "                      KML's WGS-84: wgs84 (the default: GPS, Google Earth,\n"
    "                      OpenStreetMap, Tianditu, CGCS2000), gcj02 (Amap, Tencent)\n"
    "                      or bd09 (Baidu)\n"
    "\n"
    "Standard and kmz only (COL: a column's header, or its number counting from 1):\n"
    "  --no-fields         leave out the columns as fields (Schema and ExtendedData)\n"
    "  --folder-column COL one folder per distinct value, empty cells in \"(空)\"\n"
    "  --color-column COL  one colour per distinct value, listed in a legend\n"
    "  --icon-column COL   each placemark's icon: a web address or a file name\n"
    "                      relative to the KML file (packed into a kmz)\n"
    "  --time-column COL   each placemark's time (TimeStamp) from a date or date-time\n"
    "  --time-end-column COL  with --time-column, the end of a TimeSpan\n"
    "  --time-zone ZONE    appended to date-times: +hh:mm, -hh:mm or Z\n"
    "\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --                  end of options\n"
    "\n"
    "Numbers may be decimal or hexadecimal ($FA, 0xFA).\n"
    "\n"
    "Forms:\n"
    "  classic    KML 2.0 in UTF-16LE with a byte-order mark, a style in every placemark\n"
    "  standard   KML 2.2 in UTF-8: one shared style, each description an HTML table in a\n"
    "             CDATA section\n"
    "  kmz        the standard document as doc.kml in a zip; an --icon that names a local\n"
    "             file is packed with it as files/NAME\n"
    "\n"
    "Exit status: 0 converted, 1 the conversion failed, 2 wrong usage or a sheet or\n"
    "column that is not there.\n";

namespace {

// Where the value of a sheet, column or text option goes; null for any other option.
std::optional<std::string>* ChoiceTarget(CliArguments& parsed, const std::string& name) {
  // The table is rebuilt on each call because its pointers lead into the caller's record; a
  // returned pointer is good only as long as that record lives. An option that merely stores text
  // needs just a row here to be parsed.
  const std::pair<const char*, std::optional<std::string>*> targets[] = {
      {"--sheet", &parsed.sheet},
      {"--name-column", &parsed.nameColumn},
      {"--longitude-column", &parsed.longitudeColumn},
      {"--latitude-column", &parsed.latitudeColumn},
      {"--coordinates-column", &parsed.coordinatesColumn},
      {"--coordinate-order", &parsed.coordinateOrder},
      {"--columns", &parsed.columns},
      {"--encoding", &parsed.encoding},
      {"--delimiter", &parsed.delimiter},
      {"--folder-column", &parsed.folderColumn},
      {"--color-column", &parsed.colorColumn},
      {"--icon-column", &parsed.iconColumn},
      {"--time-column", &parsed.timeColumn},
      {"--time-end-column", &parsed.timeEndColumn},
      {"--time-zone", &parsed.timeZone},
  };
  // Names have to match in full and in the same letter case: --col does not stand for --columns.
  for (const auto& [option, target] : targets) {
    if (name == option) return target;
  }
  return nullptr;
}

}  // namespace

// Expects the arguments without the program's name, which would otherwise count as a positional
// one. Arguments take effect from left to right, so --help before an unknown option still shows
// the help, while after it the unknown option throws first. When an option is repeated, its last
// value stands.
CliArguments ParseCliArguments(const std::vector<std::string>& args) {
  CliArguments parsed;
  std::optional<std::string> listed;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The length test comes first so that arg[0] is never read from an empty string. It also makes
    // an empty argument and a lone "-" positional.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    // Only the first "--" is swallowed; a second one is positional, as is a file name such as
    // -a.xls after it.
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, so the checks after the loop, such as the one for two positional arguments,
    // do not apply.
    if (arg == "--help" || arg == "-h") {
      parsed.action = CliArguments::Action::Help;
      return parsed;
    }
    if (arg == "--version") {
      parsed.action = CliArguments::Action::Version;
      return parsed;
    }
    if (arg == "--skip-invalid") {
      parsed.skipInvalid = true;
      continue;
    }
    if (arg == "--no-fields") {
      parsed.noFields = true;
      continue;
    }
    // Only the first equals sign splits: --icon=a=b gives the name --icon and the value a=b.
    // Without one, find returns npos and substr takes the whole argument as the name.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // The bare forms were handled above, so a flag that gets here was written with an equals sign.
    if (name == "--skip-invalid" || name == "--no-fields") {
      throw UsageError("option " + name + " takes no value");
    }
    // At most one of the two is set. An optional target keeps an option that was not given apart
    // from one given an empty value; a plain string target overwrites what the field held.
    std::string* target = nullptr;
    std::optional<std::string>* optionalTarget = nullptr;
    // Declared inside the loop, so these two hold a value only in the turn that read their option,
    // and the checks below run just then.
    std::optional<std::string> format;
    std::optional<std::string> datum;
    if (name == "--format") {
      optionalTarget = &format;
    } else if (name == "--datum") {
      optionalTarget = &datum;
    } else if (name == "--field-count") {
      optionalTarget = &parsed.fieldCount;
    } else if (name == "--field-width") {
      target = &parsed.fieldWidth;
    } else if (name == "--content-width") {
      target = &parsed.contentWidth;
    } else if (name == "--icon") {
      optionalTarget = &parsed.iconAddress;
    } else if (const auto choice = ChoiceTarget(parsed, name)) {
      optionalTarget = choice;
    } else if (name == "--list-sheets") {
      parsed.action = CliArguments::Action::ListSheets;
      optionalTarget = &listed;
    } else {
      throw UsageError("unknown option " + name);
    }
    std::string value;
    // --icon= counts as a value, the empty one. Only an option without an equals sign takes the
    // next argument, and stepping i past it keeps it from being parsed again.
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];  // taken as it is, even when it starts with "-"
    } else {
      throw UsageError("option " + name + " needs a value");
    }
    if (target) *target = value;
    if (optionalTarget) *optionalTarget = value;
    // Checked on the spot, so an unknown form fails even when a later --format names a known one.
    if (format) {
      parsed.format = KmlFormNamed(*format);
      if (!parsed.format)
        throw UsageError("unknown format \"" + *format + "\" (classic, standard or kmz)");
    }
    if (datum) {
      const std::optional<Datum> named = DatumNamed(*datum);
      if (!named) throw UsageError("unknown datum \"" + *datum + "\" (wgs84, gcj02 or bd09)");
      parsed.datum = *named;
    }
  }
  // The action is set only together with a value for listed, or the missing value has thrown, so
  // the dereference below holds. The workbook came as the option's value, which leaves no place
  // for positional arguments.
  if (parsed.action == CliArguments::Action::ListSheets) {
    if (!positional.empty()) throw UsageError("unexpected argument " + positional[0]);
    parsed.workbook = *listed;
    return parsed;
  }
  // Checked after the loop, so unlike the form and the datum only the last --time-zone given has
  // to be valid.
  if (parsed.timeZone && !IsTimeZoneText(*parsed.timeZone)) {
    throw UsageError("time zone \"" + *parsed.timeZone + "\" is not +hh:mm, -hh:mm or Z");
  }
  // Past two arguments, index 2 is the first one too many, and it alone is named.
  if (positional.size() != 2) {
    throw UsageError(positional.size() < 2 ? "WORKBOOK and OUTPUT are required"
                                           : "unexpected argument " + positional[2]);
  }
  parsed.workbook = positional[0];
  parsed.output = positional[1];
  return parsed;
}

}  // namespace merrowin
