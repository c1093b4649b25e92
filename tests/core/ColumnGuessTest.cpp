/*
 * Covers the way from a sheet's header and cells to the columns a place is read from.
 * GuessPlaceColumns works on column samples and either keeps the usual columns or picks others
 * from the header; ResolvePlaceColumns instead follows an explicit choice. SplitCoordinatePair
 * parts a cell that holds both coordinates. Sheet builds the samples and Describe shortens a guess
 * to a few words, so that the cases fit into one table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/ColumnChoice.h"
#include "conversion/ColumnGuess.h"
#include "conversion/CoordinatePair.h"

namespace merrowin {
namespace {

using Records = std::vector<std::vector<Value>>;

// The columns of a sheet with `headers` and `records`, as the guess samples them.
std::vector<ColumnSample> Sheet(const std::vector<std::string>& headers, const Records& records) {
  std::vector<ColumnSample> columns;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    // The reference stays valid only until the next emplace_back, so the column is filled before
    // the outer loop goes on.
    ColumnSample& column = columns.emplace_back();
    column.header = headers[c];
    // A record shorter than the header gives an empty Value for its missing cells, so every column
    // gets one value per record and row positions agree across columns.
    for (const auto& record : records)
      column.values.push_back(c < record.size() ? record[c] : Value{});
  }
  return columns;
}

// The guess in a few words: "today", or where the name and the coordinates are read from.
std::string Describe(const ColumnGuess& guess) {
  // Without a guess the column numbers are left out, so these cases do not check them.
  if (!guess.guessed) return "today";
  const PlaceColumns& c = guess.columns;
  // Column numbers count from 0 here, unlike the numbers a user types, which count from 1.
  std::string text = "name " + std::to_string(c.name);
  // A combined column takes the place of the separate pair, so longitude and latitude are not
  // shown beside it.
  if (c.coordinates) {
    return text + ", both " + std::to_string(*c.coordinates) +
           (c.order == CoordinateOrder::LonLat ? " lonlat" : " latlon");
  }
  return text + ", lon " + std::to_string(c.longitude) + ", lat " + std::to_string(c.latitude);
}

Value T(const char* text) { return Value(std::string(text)); }
Value N(double number) { return Value(number); }

// The second and third columns stand while at least half of the values in each are coordinates:
// with 39.9 and 北京 in the second column, one of two is enough, but one of three is not, even
// though the third column is all numbers. Only then does the header count, and it must name both a
// longitude and a latitude, or a combined column; otherwise the usual choice stays.
TEST(ColumnGuess, ReadsTheHeaderOnlyWhenTheSecondAndThirdColumnsHoldNoCoordinates) {
  struct Row {
    const char* name;
    std::vector<std::string> headers;
    Records records;
    // As Describe words it: for the header 序号, 名称, 纬度, 经度 the result "name 1, lon 3, lat 2" means
    // 名称, 经度 and 纬度.
    std::string expected;
  };
  // Separate columns win over a combined one. In a combined column a header that states its order
  // decides: LngLat keeps 30,100 as lonlat although 100 is no latitude. Otherwise the numbers
  // decide: 39.90923 and 116.397428 must be latlon, since 116 exceeds 90, while 30,40 fits both
  // ways and becomes lonlat. Headers match regardless of letter case and of units in brackets.
  // Where no header tells the name, the first column of texts serves, so 编号 with its numbers is
  // passed over for 地址.
  const Row rows[] = {
      // Today's choice stands.
      {"coordinates where they always were",
       {"名称", "经度", "纬度"},
       {{T("北京"), T("116.4"), T("39.9")}, {T("上海"), T("121.5"), T("31.2")}},
       "today"},
      {"swapped but coordinates: reported, not moved",
       {"名称", "纬度", "经度"},
       {{T("北京"), T("39.9"), T("116.4")}},
       "today"},
      {"English as always",
       {"Name", "Longitude", "Latitude"},
       {{T("Paris"), N(2.35), N(48.85)}},
       "today"},
      {"other headers beside today's columns",
       {"name", "x", "y", "Longitude", "Latitude"},
       {{T("a"), N(1), N(2), N(3), N(4)}},
       "today"},
      {"no records: nothing to judge by", {"序号", "名称", "纬度", "经度"}, {}, "today"},
      {"mostly empty but a coordinate",
       {"名称", "经度", "纬度"},
       {{T("a"), T(""), N(1)}, {T("b"), N(116.4), Value{}}},
       "today"},
      {"exactly half are coordinates",
       {"代码", "名称", "纬度", "经度"},
       {{N(1), T("39.9"), N(39.9), N(116.4)}, {N(2), T("北京"), N(39.9), N(116.4)}},
       "today"},
      {"no coordinate header", {"名称", "说明", "备注"}, {{T("a"), T("b"), T("c")}}, "today"},
      {"a longitude without a latitude",
       {"名称", "备注", "经度"},
       {{T("a"), T("b"), N(116.4)}},
       "today"},
      {"degrees as Chinese text still read",
       {"站名", "东经", "北纬"},
       {{T("北京"), T("东经116.4"), T("北纬39.9")}},
       "today"},
      // The header is read.
      {"the issue's order",
       {"序号", "名称", "纬度", "经度"},
       {{N(1), T("北京"), N(39.9042), N(116.4074)}, {N(2), T("上海"), N(31.2304), N(121.4737)}},
       "name 1, lon 3, lat 2"},
      {"fewer than half are coordinates",
       {"代码", "名称", "纬度", "经度"},
       {{N(1), T("39.9"), N(39.9), N(116.4)},
        {N(2), T("北京"), N(39.9), N(116.4)},
        {N(3), T("上海"), N(31.2), N(121.5)}},
       "name 1, lon 3, lat 2"},
      {"lat and lng",
       {"id", "name", "lat", "lng"},
       {{N(1), T("Paris"), N(48.85), N(2.35)}},
       "name 1, lon 3, lat 2"},
      {"letter case",
       {"ID", "TITLE", "LAT", "LONG"},
       {{N(1), T("Paris"), N(48.85), N(2.35)}},
       "name 1, lon 3, lat 2"},
      {"东经 and 北纬",
       {"站点编号", "站名", "北纬", "东经"},
       {{T("54511"), T("北京"), T("39.8"), T("116.47")}},
       "name 1, lon 3, lat 2"},
      {"units in brackets",
       {"地名", "备注", "经度(°)", "纬度（度）"},
       {{T("北京"), T("首都"), N(116.4), N(39.9)}},
       "name 0, lon 2, lat 3"},
      {"English units",
       {"place", "note", "Long (deg)", "Lat (deg)"},
       {{T("Paris"), T("capital"), N(2.35), N(48.85)}},
       "name 0, lon 2, lat 3"},
      {"x and y, the name the first column of texts",
       {"编号", "地址", "X", "Y"},
       {{N(1), T("北京市东城区"), N(116.4), N(39.9)}},
       "name 1, lon 2, lat 3"},
      {"a name header that contains name",
       {"ID", "Station Name", "Latitude", "Longitude"},
       {{N(7), T("Central"), N(22.28), N(114.16)}},
       "name 1, lon 3, lat 2"},
      {"a pair before a combined column",
       {"名称", "坐标", "经度", "纬度"},
       {{T("北京"), T("116.4,39.9"), N(116.4), N(39.9)}},
       "name 0, lon 2, lat 3"},
      {"one combined column, lonlat",
       {"名称", "坐标"},
       {{T("天安门"), T("116.397428,39.90923")}},
       "name 0, both 1 lonlat"},
      {"经纬度 in latlon, as the numbers show",
       {"名称", "经纬度"},
       {{T("天安门"), T("39.90923，116.397428")}, {T("外滩"), T("31.2397 121.4901")}},
       "name 0, both 1 latlon"},
      {"latlng says its order",
       {"name", "latlng"},
       {{T("a"), T("30,40")}},
       "name 0, both 1 latlon"},
      {"lnglat says its order",
       {"name", "LngLat"},
       {{T("a"), T("30,100")}},
       "name 0, both 1 lonlat"},
      {"either order fits: lonlat",
       {"title", "coordinates", "note"},
       {{T("a"), T("30,40"), T("x")}},
       "name 0, both 1 lonlat"},
      {"a combined column behind the name",
       {"序号", "名称", "坐标"},
       {{N(1), T("天安门"), T("116.397428,39.90923")}},
       "name 1, both 2 lonlat"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Describe(GuessPlaceColumns(Sheet(row.headers, row.records))), row.expected);
  }
}

TEST(ColumnGuess, ExplainsItselfInOneLine) {
  // The second column holds 北京, which is no coordinate, so the header is read and the explanation
  // quotes its own words rather than column numbers.
  const ColumnGuess pair = GuessPlaceColumns(
      Sheet({"序号", "名称", "纬度", "经度"}, {{N(1), T("北京"), N(39.9), N(116.4)}}));
  EXPECT_EQ(pair.explanation,
            "columns guessed from the header: name 名称, longitude 经度, latitude 纬度");
  // A combined column also states the order used, since the header alone may not tell it.
  const ColumnGuess both = GuessPlaceColumns(Sheet({"名称", "latlng"}, {{T("a"), T("30,40")}}));
  EXPECT_EQ(both.explanation,
            "columns guessed from the header: name 名称, coordinates latlng (latlon)");
  // Here 1 and 2 pass as coordinates, the usual columns stand, and there is nothing to explain.
  EXPECT_EQ(GuessPlaceColumns(Sheet({"名称", "经度", "纬度"}, {{T("a"), N(1), N(2)}})).explanation,
            "");
}

TEST(CoordinatePair, SplitsAtTheFirstSeparator) {
  struct Row {
    const char* text;
    std::string first, second;
  };
  // With a comma or semicolon only that one character is dropped, so the blank after it stays in
  // the second half. Where blanks alone separate, a whole run of them counts as one separator and
  // those at the ends are dropped. Anything after the first separator stays together: 1,2,3 gives
  // 1 and 2,3. Without a separator the whole text is the first half and the second is empty.
  const Row rows[] = {
      {"116.39,39.91", "116.39", "39.91"},
      {"116.39, 39.91", "116.39", " 39.91"},
      {"116.39，39.91", "116.39", "39.91"},
      {"116.39;39.91", "116.39", "39.91"},
      {"116.39 39.91", "116.39", "39.91"},
      {" 116.39 \t 39.91 ", "116.39", "39.91"},
      {"116°23′ 39°54′", "116°23′", "39°54′"},
      {"116.39", "116.39", ""},
      {"", "", ""},
      {",", "", ""},
      {"1,2,3", "1", "2,3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const CoordinateHalves halves = SplitCoordinatePair(row.text);
    EXPECT_EQ(halves.first, row.first);
    EXPECT_EQ(halves.second, row.second);
  }
}

TEST(ColumnChoice, ResolvesWhatIsChosenAndKeepsTheRest) {
  const std::vector<std::string> columns = {"名称", "Lat (deg)", "经度", "备注"};
  PlaceColumnChoice choice;
  // Matches "Lat (deg)", since letter case and blanks do not count when names are compared.
  choice.latitude = "lat(DEG)";
  // A number counts columns from 1, so 3 is 经度 at index 2.
  choice.longitude = "3";
  choice.description = {"备注", "1", "备注"};
  const PlaceColumns resolved = ResolvePlaceColumns(choice, columns);
  // No name was chosen, so the default, the first column, remains.
  EXPECT_EQ(resolved.name, 0);
  EXPECT_EQ(resolved.longitude, 2);
  EXPECT_EQ(resolved.latitude, 1);
  EXPECT_FALSE(resolved.coordinates);
  // The description keeps the order given and its repetitions: 备注, column 1 and 备注 again become 3,
  // 0, 3.
  EXPECT_EQ(resolved.description, (std::vector<int>{3, 0, 3}));

  PlaceColumnChoice both;
  both.coordinates = "4";
  both.order = CoordinateOrder::LatLon;
  const PlaceColumns combined = ResolvePlaceColumns(both, columns);
  EXPECT_EQ(combined.coordinates, 3);
  EXPECT_EQ(combined.order, CoordinateOrder::LatLon);
  // The message is compared in full because it lists the columns there are. 纬度 is not among them:
  // the latitude column is called Lat (deg), and a name is not matched by its meaning.
  try {
    ResolveColumn("纬度", columns);
    // Reached only if nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "resolved";
  } catch (const ColumnNotFound& failure) {
    EXPECT_STREQ(failure.what(),
                 "Column \"纬度\" not found; the columns are: 名称, Lat (deg), 经度, 备注");
  }
}

}  // namespace
}  // namespace merrowin
