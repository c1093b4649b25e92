#include "cli/CliArguments.h"

#include <string_view>

namespace merrowin {

const char* const kCliUsage =
    "Usage: merrowin-cli [OPTIONS] WORKBOOK OUTPUT\n"
    "Converts the worksheet sheet1 of a workbook (Excel 97-2003 .xls, Excel 2007 and later\n"
    ".xlsx/.xlsm, OpenDocument .ods; known by its content) into a KML or KMZ file (see\n"
    "Forms): one placemark per row, name, longitude and latitude from the first three\n"
    "columns.\n"
    "\n"
    "Options (a value may also follow an equals sign, --field-width=120):\n"
    "  --field-count N     columns in each description table (default: all columns)\n"
    "  --field-width N     width of the name column of the table (default: 100)\n"
    "  --content-width N   width of the value column of the table (default: 100)\n"
    "  --icon ADDRESS      give every placemark this icon (a web address or a file name\n"
    "                      relative to the KML file; may be empty)\n"
    "  --format FORM       the file to write: classic, standard or kmz (default: kmz when\n"
    "                      OUTPUT ends in .kmz, in any letter case, classic otherwise)\n"
    "  --skip-invalid      leave out the records whose coordinates are empty, no\n"
    "                      coordinates, out of range or look swapped (they are\n"
    "                      reported on standard error either way)\n"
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
    "Exit status: 0 converted, 1 the conversion failed, 2 wrong usage.\n";

CliArguments ParseCliArguments(const std::vector<std::string>& args) {
  CliArguments parsed;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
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
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (name == "--skip-invalid") throw UsageError("option --skip-invalid takes no value");
    std::string* target = nullptr;
    std::optional<std::string>* optionalTarget = nullptr;
    std::optional<std::string> format;
    if (name == "--format") {
      optionalTarget = &format;
    } else if (name == "--field-count") {
      optionalTarget = &parsed.fieldCount;
    } else if (name == "--field-width") {
      target = &parsed.fieldWidth;
    } else if (name == "--content-width") {
      target = &parsed.contentWidth;
    } else if (name == "--icon") {
      optionalTarget = &parsed.iconAddress;
    } else {
      throw UsageError("unknown option " + name);
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];  // taken as it is, even when it starts with "-"
    } else {
      throw UsageError("option " + name + " needs a value");
    }
    if (target) *target = value;
    if (optionalTarget) *optionalTarget = value;
    if (format) {
      parsed.format = KmlFormNamed(*format);
      if (!parsed.format)
        throw UsageError("unknown format \"" + *format + "\" (classic, standard or kmz)");
    }
  }
  if (positional.size() != 2) {
    throw UsageError(positional.size() < 2 ? "WORKBOOK and OUTPUT are required"
                                           : "unexpected argument " + positional[2]);
  }
  parsed.workbook = positional[0];
  parsed.output = positional[1];
  return parsed;
}

}  // namespace merrowin
