/*
 * Checks which cells count as a KML time and how the time is written. KmlTimeOf takes a cell and a
 * time zone text, and gives a date, a date with time and zone, or nothing. Date cells and strings
 * in the accepted layouts qualify, while a plain number does not, even if its value would be a
 * fitting day. IsTimeZoneText is checked separately for the zone texts it accepts.
 */
#include "conversion/TimeText.h"

#include <gtest/gtest.h>

namespace merrowin {
namespace {

TEST(TimeText, CellsBecomeKmlTimes) {
  struct Row {
    const char* name;
    Value cell;
    std::optional<std::string> expected;
  };
  // A day count is whole days plus a fraction: 8.5 / 24 is 08:30, and 1e-9 of a day is under a
  // tenth of a millisecond. Day 1 is 1899-12-31, which puts day 0 on 1899-12-30. The zone is added
  // only where a time of day is written.
  const Row rows[] = {
      {"date cell", DateTime{45413}, "2024-05-01"},
      {"date-time cell", DateTime{45413 + 8.5 / 24}, "2024-05-01T08:30:00+08:00"},
      {"a hair before the minute rounds to it", DateTime{45413 + 8.5 / 24 - 1e-9},
       "2024-05-01T08:30:00+08:00"},
      {"leap day", DateTime{45351}, "2024-02-29"},
      {"first day of the epoch", DateTime{1}, "1899-12-31"},
      {"before the epoch", DateTime{-1}, "1899-12-29"},
      {"dashes", std::string("2024-05-01"), "2024-05-01"},
      {"slashes without zeros", std::string("2024/5/1"), "2024-05-01"},
      {"Chinese", std::string("2024年5月1日"), "2024-05-01"},
      {"Chinese without 日", std::string("2024年12月31"), "2024-12-31"},
      {"blanks around", std::string("  2024-05-01 "), "2024-05-01"},
      {"with hours and minutes", std::string("2024-05-01 08:30"), "2024-05-01T08:30:00+08:00"},
      {"with seconds after T", std::string("2024-05-01T23:59:59"), "2024-05-01T23:59:59+08:00"},
      {"February 30th", std::string("2024-02-30"), std::nullopt},
      {"not a leap year", std::string("2023-02-29"), std::nullopt},
      {"month 13", std::string("2024/13/1"), std::nullopt},
      {"mixed separators", std::string("2024-05/01"), std::nullopt},
      {"hour 24", std::string("2024-05-01 24:00"), std::nullopt},
      {"one-digit minutes", std::string("2024-05-01 8:3"), std::nullopt},
      {"time glued to the date", std::string("2024-05-0108:30"), std::nullopt},
      {"trailing words", std::string("2024-05-01 noon"), std::nullopt},
      {"two-digit year", std::string("24-05-01"), std::nullopt},
      {"text", std::string("soon"), std::nullopt},
      {"number", 45413.0, std::nullopt},
      {"empty", Value{}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KmlTimeOf(row.cell, "+08:00"), row.expected);
  }
  // With an empty zone the time ends at its seconds; 0.75 of a day is 18:00.
  EXPECT_EQ(KmlTimeOf(DateTime{45413 + 0.75}, ""), "2024-05-01T18:00:00");
}

// An offset needs a sign, two-digit hours, a colon and two-digit minutes; 14 hours pass and 15 do
// not. "Z" counts only as a capital.
TEST(TimeText, TimeZones) {
  for (const char* good : {"+08:00", "-05:30", "+14:00", "+00:00", "Z"}) {
    EXPECT_TRUE(IsTimeZoneText(good)) << good;
  }
  for (const char* bad : {"", "08:00", "+8:00", "+15:00", "+08:60", "+0800", "UTC", "z"}) {
    EXPECT_FALSE(IsTimeZoneText(bad)) << bad;
  }
}

}  // namespace
}  // namespace merrowin
