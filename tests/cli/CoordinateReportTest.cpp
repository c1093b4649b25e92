/*
 * Pins the exact English wording of the reports the command line prints about coordinates.
 * RecordProblemLine makes one line for one record, CliProblemReport strings such lines together,
 * shortens a long list and closes with what became of the records, and CliDatumReport sums up a
 * datum conversion. The expected texts are written out in full, so a change of wording, rounding
 * or limits shows up here.
 */
#include "cli/CoordinateReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace merrowin {
namespace {

using Kind = CoordinateProblemKind;
constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(CoordinateReport, LinesInTheCommandLinesWords) {
  struct Row {
    const char* name;
    RecordProblem record;
    std::string english;
  };
  // Kinds that need no cell text, Empty and Swapped, carry an empty one and print none. Several
  // problems of a record share its line, parted by semicolons. Line breaks and tabs in a cell
  // become spaces, so that a record never spreads over two lines. The last row takes a million
  // three-byte characters and must still end after 59 of them, which a limit counted in bytes
  // would miss.
  const Row rows[] = {
      {"out of range",
       {12, "北京", {{Kind::OutOfRange, kLat, "95.2"}}},
       "row 12 (北京): latitude \"95.2\" is out of range -90..90"},
      {"longitude out of range",
       {2, "a", {{Kind::OutOfRange, kLon, "181"}}},
       "row 2 (a): longitude \"181\" is out of range -180..180"},
      {"empty", {13, "上海", {{Kind::Empty, kLon, {}}}}, "row 13 (上海): longitude is empty"},
      {"not a coordinate",
       {14, "广州", {{Kind::NotCoordinate, kLat, "abc"}}},
       "row 14 (广州): latitude \"abc\" is not a coordinate"},
      {"swapped",
       {15, "深圳", {{Kind::Swapped, kLon, {}}}},
       "row 15 (深圳): longitude and latitude look swapped"},
      {"two problems",
       {16, "", {{Kind::Empty, kLon, {}}, {Kind::NotCoordinate, kLat, "x"}}},
       "row 16 (): longitude is empty; latitude \"x\" is not a coordinate"},
      {"line break in the cell",
       {17, "b\nc", {{Kind::NotCoordinate, kLon, "1\n2\t3"}}},
       "row 17 (b c): longitude \"1 2 3\" is not a coordinate"},
      // 60 characters stand whole; of more, the first 59 and "…", counted in characters
      {"name of 60 characters",
       {18, std::string(60, 'n'), {{Kind::Empty, kLon, {}}}},
       ("row 18 (" + std::string(60, 'n') + "): longitude is empty")},
      {"name of 61 characters",
       {19, std::string(61, 'n'), {{Kind::Empty, kLon, {}}}},
       ("row 19 (" + std::string(59, 'n') + "…): longitude is empty")},
      {"long text in Chinese",
       {20, "x", {{Kind::NotCoordinate, kLat, Repeated("经", 1'000'000)}}},
       ("row 20 (x): latitude \"" + Repeated("经", 59) + "…\" is not a coordinate")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RecordProblemLine(row.record), row.english);
  }
}

TEST(CoordinateReport, LongReportsEndWithTheCountOfTheRest) {
  std::vector<RecordProblem> records;
  std::string cli;
  // Rows 2 to 24 make 23 records. Only the first 20, rows 2 to 21, are expected as lines, which
  // leaves 23 - 20 = 3 for the "more" line; the total below still counts all 23.
  for (int row = 2; row < 25; ++row) {
    records.push_back({row, "p", {{Kind::Empty, kLat, {}}}});
    if (row < 22) cli += "row " + std::to_string(row) + " (p): latitude is empty\n";
  }
  using Handling = ConversionOutcome::ProblemRecords;
  EXPECT_EQ(CliProblemReport(records, Handling::WrittenWithoutPoint),
            cli + "... and 3 more\n23 records written without a point\n");
  // Exactly 20 records fit whole, so the line about the rest must be absent. Without records there
  // is no report at all, not even a closing line.
  records.resize(20);
  EXPECT_EQ(CliProblemReport(records, Handling::LeftOut).find("more"), std::string::npos);
  EXPECT_EQ(CliProblemReport({}, Handling::LeftOut), "");
}

TEST(CoordinateReport, LastLineSaysWhatBecameOfTheRecords) {
  using Handling = ConversionOutcome::ProblemRecords;
  const std::vector<RecordProblem> one = {{2, "p", {{Kind::Empty, kLat, {}}}}};
  const std::vector<RecordProblem> two = {one[0], {3, "q", {{Kind::Empty, kLon, {}}}}};
  struct Row {
    const char* name;
    // A reference to one of the two lists above, which outlive the table.
    const std::vector<RecordProblem>& records;
    Handling handling;
    std::string last;
  };
  // One record takes the singular, two the plural, and the handling picks the rest of the
  // sentence.
  const Row rows[] = {
      {"classic", one, Handling::WrittenAsTyped, "1 record written with these coordinates as typed"},
      {"standard", two, Handling::WrittenWithoutPoint, "2 records written without a point"},
      {"skipped", two, Handling::LeftOut, "2 records left out"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string report = CliProblemReport(row.records, row.handling);
    // The leading line break makes sure that the text is the whole last line and not just the end
    // of a longer one.
    EXPECT_THAT(report, ::testing::EndsWith("\n" + row.last + "\n"));
  }
}

TEST(CoordinateReport, DatumLineGroupsDigitsAndRoundsToTheMetre) {
  struct Row {
    Datum datum;
    DatumShifts shifts;
    const char* english;
  };
  // The digits of counts and metres are grouped in threes from 1,000 up, so 999 stays bare. The
  // shift goes to the nearest metre, with a half going up: 642.4 gives 642, 0.49 gives 0, 571.6
  // gives 572 and 1234.5 gives 1,235, where rounding halves to even would give 1,234. A default
  // DatumShifts reads as 0 points and 0 m.
  const Row rows[] = {
      {Datum::Gcj02,
       {2015, 642.4},
       "converted 2,015 points from GCJ-02 to WGS-84; largest shift 642 m"},
      {Datum::Bd09,
       {1'048'575, 1234.5},
       "converted 1,048,575 points from BD-09 to WGS-84; largest shift 1,235 m"},
      {Datum::Gcj02, {999, 0.49}, "converted 999 points from GCJ-02 to WGS-84; largest shift 0 m"},
      {Datum::Bd09, {1, 571.6}, "converted 1 point from BD-09 to WGS-84; largest shift 572 m"},
      {Datum::Gcj02, {}, "converted 0 points from GCJ-02 to WGS-84; largest shift 0 m"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.english);
    EXPECT_EQ(CliDatumReport(row.datum, row.shifts), row.english);
  }
}

}  // namespace
}  // namespace merrowin
