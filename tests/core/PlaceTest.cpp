/*
 * Checks how ReadPlace turns the record a source stands on into a place: the described fields, the
 * two coordinates with their degrees, document text and problems, and the name. One test logs the
 * reads to pin their order; the others fill a MemoryRecordSource and compare results. ProblemOf
 * then turns a place into what the user is told, and CoordinateFieldText is checked for output
 * that does not depend on the locale.
 */
#include "conversion/Place.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Tables.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

using Kind = CoordinateProblemKind;
using testing::Fill;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;

Value Text(const char* text) { return Value{std::string(text)}; }

// Six fields of texts; every read is written down, so the order of reads can be compared.
class RecordingSource : public RecordSource {
 public:
  int FieldCount() const override { return 6; }
  std::string FieldDisplayName(int field) const override {
    return Read("name " + std::to_string(field));
  }
  std::string FieldText(int field) const override { return Read("text " + std::to_string(field)); }
  Value FieldValue(int field) const override { return Read("value " + std::to_string(field)); }
  int RecordCount() const override { return 1; }
  void MoveFirst() override {}
  void MoveNext() override {}

  // Mutable because the reading methods that add to it are const.
  mutable std::vector<std::string> reads;

 private:
  // The logged words are also the cell's content, so both coordinates are texts that cannot be
  // parsed. Reading goes on all the same: a bad coordinate is a problem of the place, not a
  // failure.
  std::string Read(std::string what) const {
    reads.push_back(what);
    return what;
  }
};

TEST(Place, FieldsAreReadInTheOrderTheOutputFails) {
  // The first failure the user sees is the first of these reads that fails.
  RecordingSource source;
  (void)ReadPlace(source, 0, 2);
  // Two described fields come first, header before text, then longitude, latitude and last the
  // name. Field 0 is read a second time for the name although its text was already fetched.
  EXPECT_THAT(source.reads, ElementsAre("name 0", "text 0", "name 1", "text 1", "value 1",
                                        "value 2", "text 0"));
  source.reads.clear();
  (void)ReadPlace(source, 0, 0, PlaceColumns{5, 3, 4});
  // PlaceColumns lists the name first, then longitude and latitude, yet the name is still read
  // last. With no fields to describe, nothing else is touched.
  EXPECT_THAT(source.reads, ElementsAre("value 3", "value 4", "text 5"));

  MemoryRecordSource twoFields;
  Fill(twoFields, {"a", "b"}, {{Text("n"), 1.0}});
  // The longitude column holds the text "n", which does not throw; the failure comes from the name
  // column and carries its index, 7.
  EXPECT_THAT([&] { (void)ReadPlace(twoFields, 0, 0, PlaceColumns{7, 0, 1}); },
              ThrowsMessage<Failure>(StrEq("List index out of bounds (7)")));
}

TEST(Place, CoordinatesAreReadOnceIntoDegreesTextAndProblems) {
  struct Row {
    const char* name;
    Value cell;
    std::optional<double> degrees;
    std::string documentText;
    std::vector<CoordinateProblem> problems;  // with a latitude of 39.9
  };
  // Three spellings give 116.25: the number, the amount 1162500 / 10000, and 116 degrees plus 15 /
  // 60. For a text that is no coordinate, the document keeps the blanks as typed while the problem
  // quotes it trimmed.
  const Row rows[] = {
      {"number", 116.25, 116.25, "116.25", {}},
      {"amount", Currency{1'162'500}, 116.25, "116.25", {}},
      {"typed degrees and minutes", Text(" 116°15'E "), 116.25, "116.25", {}},
      {"out of range keeps its degrees", 200.5, 200.5, "200.5",
       {{Kind::OutOfRange, kLon, "200.5"}}},
      {"empty", Value{}, std::nullopt, "", {{Kind::Empty, kLon, {}}}},
      {"no coordinate, written as typed", Text(" abc "), std::nullopt, " abc ",
       {{Kind::NotCoordinate, kLon, "abc"}}},
      {"boolean", Value{true}, std::nullopt, "True", {{Kind::NotCoordinate, kLon, "True"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryRecordSource source;
    Fill(source, {"名称", "经度", "纬度"}, {{Text("北京"), row.cell, 39.9}});
    const Place place = ReadPlace(source, 0, 0);
    EXPECT_EQ(place.longitude.degrees, row.degrees);
    EXPECT_EQ(place.longitude.documentText, row.documentText);
    // A bad longitude must not disturb the latitude.
    EXPECT_EQ(place.latitude.degrees, 39.9);
    EXPECT_EQ(place.problems, row.problems);
  }
}

// The reported number is the index plus two, as in a sheet whose first row holds the headers:
// index 1 is reported as 3.
TEST(Place, RecordsAreNumberedAndNamedAsTheUserSeesThem) {
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度"},
       {{Text("北京"), 116.4074, 39.9042}, {Text("上海"), Value{}, 31.23}, {7.0, 200.5, 95.5}});
  std::vector<std::optional<RecordProblem>> found;
  source.MoveFirst();
  // The index and the source must advance together: the index gives the number, the source's
  // position gives the cells.
  for (int record = 0; record < source.RecordCount(); ++record, source.MoveNext()) {
    found.push_back(ProblemOf(ReadPlace(source, record, 0)));
  }
  ASSERT_EQ(found.size(), 3u);
  // A place without problems yields no RecordProblem, not one with an empty list.
  EXPECT_FALSE(found[0].has_value());
  EXPECT_EQ(found[1], (RecordProblem{3, "上海", {{Kind::Empty, kLon, {}}}}));
  // Numbers are quoted as the document has them.
  EXPECT_EQ(found[2],
            (RecordProblem{
                4, "7", {{Kind::OutOfRange, kLon, "200.5"}, {Kind::OutOfRange, kLat, "95.5"}}}));
}

TEST(Place, DocumentTextIsDecimalDegreesForTextOnly) {
  MemoryRecordSource source;
  Fill(source, {"n", "lon", "lat"}, {{Text("a"), Text(" 116°23'24\"E "), 39.9042}});
  const Place place = ReadPlace(source, 0, 0);
  // 116 + 23/60 + 24/3600 is 116.39; the blanks and the hemisphere letter are gone.
  EXPECT_EQ(place.longitude.documentText, "116.39");
  EXPECT_EQ(place.latitude.documentText, "39.9042");
  // Not a coordinate of its column: written as typed.
  EXPECT_EQ(ReadPlace(source, 0, 0, PlaceColumns{0, 2, 1}).latitude.documentText,
            " 116°23'24\"E ");
}

// KML separates longitude from latitude with a comma, so a decimal comma such as 116,3975 would be
// read as two numbers. FieldText follows the locale; CoordinateFieldText must not.
TEST(Place, CoordinateTextAlwaysUsesPoint) {
  MemoryRecordSource source;
  LocaleFormats comma;
  comma.decimalSeparator = ",";
  source.SetLocaleFormats(comma);
  Fill(source, {"a", "b", "c", "d"}, {{116.3975, Currency{399750}, std::string("39,9"), Value{}}});
  EXPECT_EQ(source.FieldText(0), "116,3975");
  EXPECT_EQ(CoordinateFieldText(source, 0), "116.3975");
  EXPECT_EQ(source.FieldText(1), "39,975");
  EXPECT_EQ(CoordinateFieldText(source, 1), "39.975");
  EXPECT_EQ(CoordinateFieldText(source, 2), "39,9");  // text goes in as typed
  // An empty cell gives an empty text, not a zero, which would be a real position.
  EXPECT_EQ(CoordinateFieldText(source, 3), "");
}

}  // namespace
}  // namespace merrowin
