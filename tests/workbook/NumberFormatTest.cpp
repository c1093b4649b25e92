/*
 * Checks how a spreadsheet cell's number format decides whether its number reads as a plain
 * number, a currency amount or a date. The tests follow the path a number takes. A format id,
 * built in or declared by the workbook, or a format string is first turned into a NumberKind, and
 * NumberValue then applies that kind to the stored double. Each test walks a table of rows under a
 * trace naming the row, so a failure points at its case and the remaining rows still run.
 */
#include <gtest/gtest.h>

#include <string>

#include "source/NumberFormat.h"

namespace merrowin::detail {
namespace {

// The rows are ranges with both ends included, and together they cover ids 0 to 163 without a gap,
// so a change to any single id's kind shows up here.
TEST(NumberFormat, BuiltInIds) {
  struct Row {
    std::uint16_t first, last;
    NumberKind kind;
  };
  const Row rows[] = {
      {0, 4, NumberKind::Number},     {5, 8, NumberKind::Currency},
      {9, 13, NumberKind::Number},    {14, 22, NumberKind::DateTime},
      {23, 26, NumberKind::Number},   {27, 36, NumberKind::DateTime},
      {37, 40, NumberKind::Number},   {41, 41, NumberKind::Number},
      {42, 42, NumberKind::Currency}, {43, 43, NumberKind::Number},
      {44, 44, NumberKind::Currency}, {45, 47, NumberKind::DateTime},
      {48, 49, NumberKind::Number},   {50, 58, NumberKind::DateTime},
      {59, 163, NumberKind::Number},
  };
  for (const Row& row : rows) {
    for (int id = row.first; id <= row.last; ++id) {
      SCOPED_TRACE(id);
      EXPECT_EQ(BuiltInFormatKind(static_cast<std::uint16_t>(id)), row.kind);
    }
  }
}

// The one lookup both the .xls and the .xlsx reader use for a cell format's number format.
TEST(NumberFormat, FormatIds) {
  // Ids 14 and 58 are declared here with kinds that contradict their built-in ones, while 59 is
  // the first id whose declaration counts. Moving that boundary by one in either direction breaks
  // a row below.
  const DeclaredFormats declared = {{14, NumberKind::Number},
                                    {58, NumberKind::Currency},
                                    {59, NumberKind::DateTime},
                                    {164, NumberKind::Currency},
                                    {0xFFFFFFFF, NumberKind::DateTime}};
  struct Row {
    const char* name;
    std::uint32_t id;
    NumberKind kind;
  };
  // An id up to 58 keeps its built-in kind whatever the workbook declares, so 14 stays a date
  // although it is declared as a number. From 59 on the declaration decides, and an id without one
  // is a plain number. The last row guards against cutting the id to 16 bits: 0x10000 + 14 would
  // become 14 and wrongly read as a date.
  const Row rows[] = {
      {"built-in, declared otherwise", 14, NumberKind::DateTime},
      {"last built-in, declared otherwise", 58, NumberKind::DateTime},
      {"first declarable", 59, NumberKind::DateTime},
      {"custom", 164, NumberKind::Currency},
      {"largest id", 0xFFFFFFFF, NumberKind::DateTime},
      {"undeclared built-in", 7, NumberKind::Currency},
      {"undeclared custom", 165, NumberKind::Number},
      {"undeclared beyond 16 bits", 0x10000 + 14, NumberKind::Number},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FormatIdKind(row.id, declared), row.kind);
  }
}

TEST(NumberFormat, FormatStrings) {
  struct Row {
    const char* format;
    NumberKind kind;
  };
  // Date letters count in either case, but not when quoted, escaped with a backslash, or following
  // _ or *. A currency symbol does count when quoted or escaped, though not after _. In brackets,
  // a run of one time letter such as [h] or [mm] is an elapsed time, while [hm] is not. [$€-407]
  // carries a symbol, and [$-804] has none and leaves the kind to the rest. Unfinished quotes,
  // brackets and escapes give a plain number.
  const Row rows[] = {
      {"General", NumberKind::Number},
      {"0.00", NumberKind::Number},
      {"@", NumberKind::Number},
      {"0.00%", NumberKind::Number},
      {"0.00E+00", NumberKind::Number},
      {"##0.0e-0", NumberKind::Number},
      {"yyyy-mm-dd", NumberKind::DateTime},
      {"YYYY-MM-DD HH:MM:SS", NumberKind::DateTime},
      {"DD.MM.YYYY", NumberKind::DateTime},
      {"d-mmm-yy", NumberKind::DateTime},
      {"mmm", NumberKind::DateTime},
      {"yyyy", NumberKind::DateTime},
      {"h:mm:ss AM/PM", NumberKind::DateTime},
      {"[h]:mm:ss", NumberKind::DateTime},
      {"[mm]", NumberKind::DateTime},
      {"[SS].00", NumberKind::DateTime},
      {"[hm]0", NumberKind::Number},
      {"0 A/P", NumberKind::DateTime},
      {"[$-409]yyyy/m/d", NumberKind::DateTime},
      {"[$-804]0.00", NumberKind::Number},
      {"[DBNum1][$-804]0", NumberKind::Number},
      {"[Red][>=100]0.00", NumberKind::Number},
      {"0.0 \"ms\"", NumberKind::Number},
      {"0 \"days\"", NumberKind::Number},
      {"0\\d", NumberKind::Number},
      {"0_)", NumberKind::Number},
      {"*-0", NumberKind::Number},
      {"_h0", NumberKind::Number},
      {"*s0", NumberKind::Number},
      {"\"$\"#,##0.00", NumberKind::Currency},
      {"$#,##0.00", NumberKind::Currency},
      {"¥#,##0.00", NumberKind::Currency},
      {"￥#,##0", NumberKind::Currency},
      {"#,##0.00 €", NumberKind::Currency},
      {"£0", NumberKind::Currency},
      {"₩#,##0", NumberKind::Currency},
      {"\\$0.00", NumberKind::Currency},
      {"[$€-407]#,##0.00", NumberKind::Currency},
      {"#,##0.00 [$€-407]", NumberKind::Currency},
      {"[$USD] 0.00", NumberKind::Currency},
      {"_(\"$\"* #,##0.00_)", NumberKind::Currency},
      {"_($* #,##0_)", NumberKind::Currency},
      {"_$0.00", NumberKind::Number},          // the $ only sets a padding width
      {"0.00;\"$\"0.00", NumberKind::Number},  // only the first section counts
      {"0.00;yyyy", NumberKind::Number},
      {"yyyy\"$\"", NumberKind::DateTime},  // a date wins over a currency symbol
      {"\"unclosed", NumberKind::Number},
      {"[unclosed", NumberKind::Number},
      {"0\\", NumberKind::Number},
      {"", NumberKind::Number},
      {"\xFF\xFE$", NumberKind::Currency},  // broken UTF-8 before a symbol
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(FormatStringKind(row.format), row.kind);
  }
}

TEST(NumberFormat, NumberValues) {
  struct Row {
    const char* name;
    double number;
    NumberKind kind;
    double dateOffset;
    Value expected;
  };
  // Currency holds ten-thousandths in an integer, so 1234.5 becomes 12345000, and -2.5e-4 scales
  // to -2.5 and rounds to -3. 9.2e14 scales to 9.2e18, which still fits a signed 64-bit integer,
  // while 9.3e14 does not and stays a double. A date gets dateOffset added, so 0 in the 1904
  // system becomes 1462. Dates outside the supported years also fall back to the bare number.
  const Row rows[] = {
      {"plain number", 116.3975, NumberKind::Number, 0, 116.3975},
      {"currency", 1234.5, NumberKind::Currency, 0, Currency{12345000}},
      {"currency rounds half up", 0.00005, NumberKind::Currency, 0, Currency{1}},
      {"currency rounds half away from zero", -2.5e-4, NumberKind::Currency, 0, Currency{-3}},
      {"currency rounds down", 1.00004, NumberKind::Currency, 0, Currency{10000}},
      {"largest currency", 9.2e14, NumberKind::Currency, 0, Currency{9200000000000000000}},
      {"currency too large", 9.3e14, NumberKind::Currency, 0, 9.3e14},
      {"currency too small", -9.3e14, NumberKind::Currency, 0, -9.3e14},
      {"date", 45366.5, NumberKind::DateTime, 0, DateTime{45366.5}},
      {"date in the 1904 system", 0, NumberKind::DateTime, 1462, DateTime{1462}},
      {"negative date", -1, NumberKind::DateTime, 0, DateTime{-1}},
      {"date beyond year 9999", 3e6, NumberKind::DateTime, 0, 3e6},
      {"date before year 100", -7e5, NumberKind::DateTime, 0, -7e5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Value equality covers the type as well as the number, so DateTime{45366.5} does not match a
    // plain 45366.5.
    EXPECT_EQ(NumberValue(row.number, row.kind, row.dateOffset), row.expected);
  }
}

}  // namespace
}  // namespace merrowin::detail
