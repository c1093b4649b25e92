#include "cli/CoordinateReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace merrowin {
namespace {

using Kind = CoordinateProblemKind;
constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;

TEST(CoordinateReport, LinesInTheCommandLinesWords) {
  struct Row {
    const char* name;
    RecordProblem record;
    const char* english;
  };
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
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RecordProblemLine(row.record), row.english);
  }
}

TEST(CoordinateReport, LongReportsEndWithTheCountOfTheRest) {
  std::vector<RecordProblem> records;
  std::string cli;
  for (int row = 2; row < 25; ++row) {
    records.push_back({row, "p", {{Kind::Empty, kLat, {}}}});
    if (row < 22) cli += "row " + std::to_string(row) + " (p): latitude is empty\n";
  }
  using Handling = ConversionOutcome::ProblemRecords;
  EXPECT_EQ(CliProblemReport(records, Handling::WrittenWithoutPoint),
            cli + "... and 3 more\n23 records written without a point\n");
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
    const std::vector<RecordProblem>& records;
    Handling handling;
    std::string last;
  };
  const Row rows[] = {
      {"classic", one, Handling::WrittenAsTyped, "1 record written with these coordinates as typed"},
      {"standard", two, Handling::WrittenWithoutPoint, "2 records written without a point"},
      {"skipped", two, Handling::LeftOut, "2 records left out"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string report = CliProblemReport(row.records, row.handling);
    EXPECT_THAT(report, ::testing::EndsWith("\n" + row.last + "\n"));
  }
}

}  // namespace
}  // namespace merrowin
