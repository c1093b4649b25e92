/*
 * Checks the helpers that turn the text of workbook cells into UTF-8 strings, day counts and
 * numbers. Each call stands alone, with no state between them. A date, duration or number that
 * does not parse gives std::nullopt, which keeps it apart from a real 0.0 such as that of
 * 1899-12-30.
 */
#include <gtest/gtest.h>

#include "source/CellText.h"

namespace merrowin::detail {
namespace {

TEST(CellText, UnescapesSpreadsheetText) {
  const std::pair<std::string, std::string> rows[] = {
      {"plain_text_", "plain_text_"},
      {"a_x0042_c", "aBc"},
      {"_x005F_x0041_", "_x0041_"},            // an escaped underscore keeps what follows literal
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},  // a surrogate pair in two escapes
      {"_xD83D_x",
       "\xEF\xBF\xBD"
       "x"},  // a lone high surrogate
      {"_xDE00_", "\xEF\xBF\xBD"},
      {"_x00e9_", "\xC3\xA9"},
      {"_x12G4_", "_x12G4_"},
  };
  for (const auto& [text, expected] : rows) {
    EXPECT_EQ(UnescapeSpreadsheetText(text), expected) << text;
  }
}

TEST(CellText, ReadsIsoDatesAndDurations) {
  // Dates count days from 1899-12-30: 2 to January, 31 and 28 more to 1900-03-01 make 61, and noon
  // adds 0.5.
  EXPECT_EQ(ParseIsoDateTime("1899-12-30"), 0.0);
  EXPECT_EQ(ParseIsoDateTime("1900-03-01"), 61.0);
  EXPECT_EQ(ParseIsoDateTime("2024-02-29T12:00:00"), 45351.5);
  EXPECT_EQ(ParseIsoDateTime("2024-02-29T06:00Z"), 45351.25);
  // The zone is accepted but does not shift the value: midnight stays the whole day 1462.
  EXPECT_EQ(ParseIsoDateTime("1904-01-01T00:00:00.000+08:00"), 1462.0);
  EXPECT_EQ(ParseIsoDateTime("2024-13-01"), std::nullopt);
  EXPECT_EQ(ParseIsoDateTime("yesterday"), std::nullopt);
  EXPECT_EQ(ParseIsoDuration("PT12H"), 0.5);
  EXPECT_EQ(ParseIsoDuration("PT36H00M00S"), 1.5);
  EXPECT_EQ(ParseIsoDuration("P1DT6H"), 1.25);
  EXPECT_EQ(ParseIsoDuration("-PT6H"), -0.25);
  EXPECT_EQ(ParseIsoDuration("P1Y"), std::nullopt);
  EXPECT_EQ(ParseNumber(" 1.5e3 "), 1500.0);
  EXPECT_EQ(ParseNumber("+2"), 2.0);
  EXPECT_EQ(ParseNumber("1,5"), std::nullopt);
  EXPECT_EQ(ParseNumber("inf"), std::nullopt);
}

}  // namespace
}  // namespace merrowin::detail
