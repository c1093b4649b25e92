/*
 * Feeds CheckCoordinates pairs of cell values and compares the complete list of problems it
 * returns, so an extra, missing or reordered problem fails the row. Cells may be numbers, texts,
 * amounts, dates, booleans or empty. The check asks a callback for the text of the cell it wants
 * to quote, and Quoted supplies it here. Problems are listed with the longitude before the
 * latitude.
 */
#include <gtest/gtest.h>

#include "conversion/CoordinateCheck.h"

namespace merrowin {
namespace {

using Kind = CoordinateProblemKind;
constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;

Value Text(const char* text) { return Value{std::string(text)}; }

// The cell texts the check quotes, as the record source would give them.
std::string Quoted(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  // std::to_string writes six decimals, which is why 95.2 is expected back as "95.200000".
  if (const auto* number = std::get_if<double>(&value)) return std::to_string(*number);
  return "other";
}

TEST(CoordinateCheck, FindsWhatWouldMisplaceThePoint) {
  struct Row {
    const char* name;
    Value longitude, latitude;
    std::vector<CoordinateProblem> expected;
  };
  // An empty list means the pair is accepted; the limits 180 and 90 belong to the range. A swap is
  // one problem, reported on the longitude without a quotation, and replaces the separate problems
  // of the two cells. The pair 95 and 95 is no swap, since exchanging equal values changes
  // nothing, so just its latitude is out of range.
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
    // Looks the cell up by axis, so a check that asks for the wrong column quotes the wrong text
    // and fails the row.
    const auto cellText = [&](CoordinateAxis axis) {
      return Quoted(axis == kLon ? row.longitude : row.latitude);
    };
    EXPECT_EQ(CheckCoordinates(row.longitude, row.latitude, cellText), row.expected);
  }
}

}  // namespace
}  // namespace merrowin
