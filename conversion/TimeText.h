#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "source/Value.h"

namespace merrowin {

// A record whose time cell reads as no date: written without a time.
struct TimeProblem {
  int row = 0;  // as the spreadsheet numbers it
  std::string name;
  bool end = false;  // the cell of the span's end
  std::string text;  // the cell's text
  friend bool operator==(const TimeProblem&, const TimeProblem&) = default;
};

// True for a time zone as KML writes it after a time: "+hh:mm" or "-hh:mm", hh 00…14 and mm
// 00…59, or "Z".
bool IsTimeZoneText(std::string_view text);

// The KML time of a cell: "YYYY-MM-DD" for a date (a date cell at midnight, or a text
// 2024-05-01, 2024/5/1, 2024年5月1日), "YYYY-MM-DDThh:mm:ss" followed by `timeZone` for a
// date-time (a date cell with a time of day, or a text 2024-05-01 08:30, seconds optional,
// "T" or blanks between). None for anything else, an empty cell included; years 1…9999 only.
std::optional<std::string> KmlTimeOf(const Value& value, std::string_view timeZone);

}  // namespace merrowin
