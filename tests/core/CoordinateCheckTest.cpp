#include <gtest/gtest.h>

#include "Tables.h"
#include "conversion/CoordinateCheck.h"
#include "conversion/CoordinateReport.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

using Kind = CoordinateProblemKind;
using testing::Fill;
constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;

Value Text(const char* text) { return Value{std::string(text)}; }

// The cell texts the check quotes, as the record source would give them.
std::string Quoted(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return std::to_string(*number);
  return "other";
}

TEST(CoordinateCheck, FindsWhatWouldMisplaceThePoint) {
  struct Row {
    const char* name;
    Value longitude, latitude;
    std::vector<CoordinateProblem> expected;
  };
  const Row rows[] = {
      {"numbers in range", 116.4074, 39.9042, {}},
      {"texts in range", Text(" 116°23'24\"E "), Text("北纬39.9"), {}},
      {"the limits themselves", -180.0, Text("90"), {}},
      {"amounts in range", Currency{1'164'074}, Currency{-399'042}, {}},
      {"empty longitude", Value{}, 39.9, {{Kind::Empty, kLon, {}}}},
      {"blank latitude", 116.4, Text(" \u3000"), {{Kind::Empty, kLat, {}}}},
      {"both empty", Value{}, Text(""), {{Kind::Empty, kLon, {}}, {Kind::Empty, kLat, {}}}},
      {"word, quoted without its blanks",
       116.4,
       Text(" abc "),
       {{Kind::NotCoordinate, kLat, "abc"}}},
      {"date is no coordinate", DateTime{45000}, 39.9, {{Kind::NotCoordinate, kLon, "other"}}},
      {"boolean is no coordinate", 116.4, Value{true}, {{Kind::NotCoordinate, kLat, "other"}}},
      {"latitude out of range", 116.4, 95.2, {{Kind::OutOfRange, kLat, "95.200000"}}},
      {"longitude just out of range",
       Text("180.00000001"),
       0.0,
       {{Kind::OutOfRange, kLon, "180.00000001"}}},
      {"both out of range",
       Text("200"),
       Text("-100"),
       {{Kind::OutOfRange, kLon, "200"}, {Kind::OutOfRange, kLat, "-100"}}},
      {"one fits either way, the other not", 95.0, 95.0, {{Kind::OutOfRange, kLat, "95.000000"}}},
      {"swapped numbers", 39.9042, 116.4074, {{Kind::Swapped, kLon, {}}}},
      {"swapped texts", Text("-22.9"), Text("-170.5"), {{Kind::Swapped, kLon, {}}}},
      {"swapped hemispheres", Text("39.9N"), Text("116.4E"), {{Kind::Swapped, kLon, {}}}},
      {"hemisphere of the other column alone",
       Text("39.9N"),
       39.9,
       {{Kind::NotCoordinate, kLon, "39.9N"}}},
      {"empty and no coordinate",
       Value{},
       Text("x"),
       {{Kind::Empty, kLon, {}}, {Kind::NotCoordinate, kLat, "x"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto cellText = [&](CoordinateAxis axis) {
      return Quoted(axis == kLon ? row.longitude : row.latitude);
    };
    EXPECT_EQ(CheckCoordinates(row.longitude, row.latitude, cellText), row.expected);
  }
}

TEST(CoordinateCheck, RecordsAreNumberedAndNamedAsTheUserSeesThem) {
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度"},
       {{Text("北京"), 116.4074, 39.9042}, {Text("上海"), Value{}, 31.23}, {7.0, 200.5, 95.5}});
  std::vector<std::optional<RecordProblem>> found;
  source.MoveFirst();
  for (int record = 0; record < source.RecordCount(); ++record, source.MoveNext()) {
    found.push_back(CheckCurrentRecord(source, record));
  }
  ASSERT_EQ(found.size(), 3u);
  EXPECT_FALSE(found[0].has_value());
  EXPECT_EQ(found[1], (RecordProblem{3, "上海", {{Kind::Empty, kLon, {}}}}));
  // Numbers are quoted as the document has them.
  EXPECT_EQ(found[2],
            (RecordProblem{
                4, "7", {{Kind::OutOfRange, kLon, "200.5"}, {Kind::OutOfRange, kLat, "95.5"}}}));
}

TEST(CoordinateCheck, DocumentTextIsDecimalDegreesForTextOnly) {
  MemoryRecordSource source;
  Fill(source, {"n", "lon", "lat"}, {{Text("a"), Text(" 116°23'24\"E "), 39.9042}});
  EXPECT_EQ(CoordinateDocumentText(source, 1, kLon), "116.39");
  EXPECT_EQ(CoordinateDocumentText(source, 2, kLat), "39.9042");
  // Not a coordinate of its column: written as typed.
  EXPECT_EQ(CoordinateDocumentText(source, 1, kLat), " 116°23'24\"E ");
}

TEST(CoordinateReport, LinesInBothLanguages) {
  struct Row {
    const char* name;
    RecordProblem record;
    const char* english;
    const char* chinese;
  };
  const Row rows[] = {
      {"out of range",
       {12, "北京", {{Kind::OutOfRange, kLat, "95.2"}}},
       "row 12 (北京): latitude \"95.2\" is out of range -90..90",
       "第 12 行（北京）：纬度 95.2 超出 -90～90"},
      {"longitude out of range",
       {2, "a", {{Kind::OutOfRange, kLon, "181"}}},
       "row 2 (a): longitude \"181\" is out of range -180..180",
       "第 2 行（a）：经度 181 超出 -180～180"},
      {"empty",
       {13, "上海", {{Kind::Empty, kLon, {}}}},
       "row 13 (上海): longitude is empty",
       "第 13 行（上海）：经度为空"},
      {"not a coordinate",
       {14, "广州", {{Kind::NotCoordinate, kLat, "abc"}}},
       "row 14 (广州): latitude \"abc\" is not a coordinate",
       "第 14 行（广州）：纬度“abc”不是坐标"},
      {"swapped",
       {15, "深圳", {{Kind::Swapped, kLon, {}}}},
       "row 15 (深圳): longitude and latitude look swapped",
       "第 15 行（深圳）：经纬度可能颠倒"},
      {"two problems",
       {16, "", {{Kind::Empty, kLon, {}}, {Kind::NotCoordinate, kLat, "x"}}},
       "row 16 (): longitude is empty; latitude \"x\" is not a coordinate",
       "第 16 行（）：经度为空；纬度“x”不是坐标"},
      {"line break in the cell",
       {17, "b\nc", {{Kind::NotCoordinate, kLon, "1\n2\t3"}}},
       "row 17 (b c): longitude \"1 2 3\" is not a coordinate",
       "第 17 行（b c）：经度“1 2 3”不是坐标"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RecordProblemLine(row.record), row.english);
    EXPECT_EQ(RecordProblemLineChinese(row.record), row.chinese);
  }
}

TEST(CoordinateReport, LongReportsEndWithTheCountOfTheRest) {
  std::vector<RecordProblem> records;
  std::string cli, window = "以下 23 条记录的坐标有问题，已按原样写入：";
  for (int row = 2; row < 25; ++row) {
    records.push_back({row, "p", {{Kind::Empty, kLat, {}}}});
    if (row < 22) cli += "row " + std::to_string(row) + " (p): latitude is empty\n";
    if (row < 12) window += "\n第 " + std::to_string(row) + " 行（p）：纬度为空";
  }
  EXPECT_EQ(CliProblemReport(records), cli + "... and 3 more\n");
  EXPECT_EQ(WindowProblemReport(records), window + "\n……另有 13 条");
  records.resize(10);
  EXPECT_EQ(WindowProblemReport(records).find("另有"), std::string::npos);
  records.resize(20);
  EXPECT_EQ(CliProblemReport(records).find("more"), std::string::npos);
  EXPECT_EQ(CliProblemReport({}), "");
}

}  // namespace
}  // namespace merrowin
