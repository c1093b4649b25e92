#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion/Datum.h"
#include "conversion/KmlForm.h"

namespace merrowin {

// What the command line asks for; option texts are kept exactly as typed.
struct CliArguments {
  enum class Action { Convert, Help, Version, ListSheets };
  Action action = Action::Convert;
  std::optional<std::string> fieldCount;  // default: the sheet's number of fields
  std::string fieldWidth = "100";
  std::string contentWidth = "100";
  std::optional<std::string> iconAddress;  // present: custom-icon placemarks
  std::optional<KmlForm> format;           // none: taken from OUTPUT's extension
  bool skipInvalid = false;                // leave out records whose coordinates have problems
  std::optional<std::string> sheet;        // none: sheet1
  // Columns by header text or 1-based number; none: today's, or the guessed ones.
  std::optional<std::string> nameColumn, longitudeColumn, latitudeColumn, coordinatesColumn;
  std::optional<std::string> coordinateOrder;  // lonlat or latlon
  std::optional<std::string> columns;          // the description's, comma-separated
  std::optional<std::string> encoding, delimiter;  // for delimited text
  Datum datum = Datum::Wgs84;              // the datum the sheet's coordinates are given in
  bool noFields = false;                   // no Schema and ExtendedData
  // Columns by header or number, as typed; none when not asked for.
  std::optional<std::string> folderColumn, colorColumn, iconColumn, timeColumn, timeEndColumn;
  std::optional<std::string> timeZone;  // checked: "+hh:mm", "-hh:mm" or "Z"
  std::string workbook;
  std::string output;
};

// Parses argv without the program name. Throws UsageError for wrong usage.
CliArguments ParseCliArguments(const std::vector<std::string>& args);

// Wrong usage of the command line; its message says what was wrong.
class UsageError : public std::exception {
 public:
  explicit UsageError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The usage text printed by --help and after a usage error.
extern const char* const kCliUsage;

}  // namespace merrowin
