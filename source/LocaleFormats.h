#pragma once

#include <string>

namespace merrowin {

// The locale's ways of writing numbers, dates and times, read in one place and passed on.
struct LocaleFormats {
  std::string decimalSeparator = ".";
  // Tokens d, dd, M, MM, yy, yyyy; anything else is copied as it stands.
  std::string shortDatePattern = "M/d/yyyy";
  std::string timeSeparator = ":";
  bool hourLeadingZero = false;
  bool twelveHourClock = true;
  bool designatorFirst = false;
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";

  friend bool operator==(const LocaleFormats&, const LocaleFormats&) = default;
};

// Reads the formats of the process's environment locale (LC_ALL, LC_NUMERIC, LC_TIME, LANG),
// independently of the C library's current locale. Call again after a locale change.
LocaleFormats ReadLocaleFormats();

}  // namespace merrowin
