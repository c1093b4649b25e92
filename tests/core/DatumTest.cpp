#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "conversion/Datum.h"

namespace merrowin {
namespace {

constexpr double kDegreeTolerance = 1e-9;
constexpr double kCentimetre = 0.01;

// The larger of the two axes' differences, in degrees.
double Miss(LonLat a, LonLat b) {
  return std::max(std::abs(a.longitude - b.longitude), std::abs(a.latitude - b.latitude));
}

// Places across the region, from the far north-east to the far south and west.
struct Place {
  const char* name;
  LonLat wgs84;
};
const Place kPlacesInChina[] = {
    {"Harbin", {126.5349, 45.8038}}, {"Mohe", {122.5364, 53.4767}},
    {"Urumqi", {87.6168, 43.8256}},  {"Kashgar", {75.9897, 39.4704}},
    {"Lhasa", {91.1409, 29.6456}},   {"Kunming", {102.8329, 24.8801}},
    {"Sanya", {109.5119, 18.2528}},  {"Zengmu Reef", {112.2833, 3.9667}},
    {"Fuyuan", {134.3076, 48.3645}}, {"Hong Kong", {114.1694, 22.3193}},
};

// Every point the tests sweep: a grid over mainland China's extent.
std::vector<LonLat> GridOverChina() {
  std::vector<LonLat> grid;
  for (double longitude = 73.5; longitude < 135.0; longitude += 0.73) {
    for (double latitude = 18.1; latitude < 53.5; latitude += 0.61) {
      grid.push_back({longitude, latitude});
    }
  }
  return grid;
}

TEST(Datum, NamedByTheCommandLineSpelling) {
  EXPECT_EQ(DatumNamed("wgs84"), Datum::Wgs84);
  EXPECT_EQ(DatumNamed("gcj02"), Datum::Gcj02);
  EXPECT_EQ(DatumNamed("bd09"), Datum::Bd09);
  EXPECT_EQ(DatumDisplayName(Datum::Wgs84), "WGS-84");
  EXPECT_EQ(DatumDisplayName(Datum::Gcj02), "GCJ-02");
  EXPECT_EQ(DatumDisplayName(Datum::Bd09), "BD-09");
  for (const char* other : {"", "WGS84", "gcj-02", "bd09 ", "bd0", "cgcs2000"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(DatumNamed(other), std::nullopt);
  }
}

// The pairs many open GCJ-02 implementations publish, and Baidu's own GCJ-02 -> BD-09 example.
TEST(Datum, ReproducesPublishedPairsBothWays) {
  struct Row {
    const char* name;
    Datum datum;
    LonLat wgs84;
    LonLat shifted;
  };
  const Row rows[] = {
      {"Shanghai", Datum::Gcj02, {121.5272106, 31.1774276}, {121.531541859215, 31.17530398364597}},
      {"Shenzhen", Datum::Gcj02, {113.912316, 22.543847}, {113.9171764808363, 22.540796131694766}},
      {"Beijing", Datum::Gcj02, {116.377817, 39.911954}, {116.38404722455657, 39.91334545536069}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_LE(Miss(Wgs84ToGcj02(row.wgs84), row.shifted), kDegreeTolerance);
    EXPECT_LE(Miss(FromWgs84(row.datum, row.wgs84.longitude, row.wgs84.latitude), row.shifted),
              kDegreeTolerance);
    EXPECT_LE(DistanceMetres(Gcj02ToWgs84(row.shifted), row.wgs84), kCentimetre);
    EXPECT_LE(
        DistanceMetres(ToWgs84(row.datum, row.shifted.longitude, row.shifted.latitude), row.wgs84),
        kCentimetre);
  }
  const LonLat gcj02{116.404, 39.915};
  const LonLat bd09{116.41036949371029, 39.92133699351021};
  EXPECT_LE(Miss(Gcj02ToBd09(gcj02), bd09), kDegreeTolerance);
  EXPECT_LE(DistanceMetres(Bd09ToGcj02(bd09), gcj02), kCentimetre);
}

TEST(Datum, RoundTripsWithinACentimetreAcrossChina) {
  for (const Place& place : kPlacesInChina) {
    for (const Datum datum : {Datum::Wgs84, Datum::Gcj02, Datum::Bd09}) {
      SCOPED_TRACE(testing::Message() << place.name << " datum " << static_cast<int>(datum));
      const LonLat given = FromWgs84(datum, place.wgs84.longitude, place.wgs84.latitude);
      // The datums really differ here, so a round trip through the identity would fail.
      if (datum != Datum::Wgs84) {
        EXPECT_GT(DistanceMetres(given, place.wgs84), 100.0);
      }
      EXPECT_LE(DistanceMetres(ToWgs84(datum, given.longitude, given.latitude), place.wgs84),
                kCentimetre);
    }
  }
}

// The closed-form BD-09 inverse subtracts the terms taken at the BD-09 point; over the grid it
// misses by decimetres, while the iteration's forward image meets the given point.
TEST(Datum, InversesMeetTheForwardFormulasWhereTheClosedFormMisses) {
  constexpr double kBaiduPi = std::numbers::pi * 3000.0 / 180.0;
  double closedFormWorst = 0;
  for (const LonLat point : GridOverChina()) {
    SCOPED_TRACE(testing::Message() << point.longitude << ", " << point.latitude);
    ASSERT_LE(Miss(Wgs84ToGcj02(Gcj02ToWgs84(point)), point), kDegreeTolerance);
    const LonLat gcj02 = Bd09ToGcj02(point);
    ASSERT_LE(Miss(Gcj02ToBd09(gcj02), point), kDegreeTolerance);

    const double x = point.longitude - 0.0065;
    const double y = point.latitude - 0.006;
    const double radius = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kBaiduPi);
    const double angle = std::atan2(y, x) - 0.000003 * std::cos(x * kBaiduPi);
    const LonLat closedForm{radius * std::cos(angle), radius * std::sin(angle)};
    closedFormWorst = std::max(closedFormWorst, DistanceMetres(closedForm, gcj02));
  }
  EXPECT_GT(closedFormWorst, 0.1);
}

TEST(Datum, LeavesPointsOutsideChinaAsTheyAre) {
  const Place places[] = {
      {"Tokyo", {139.6917, 35.6895}},
      {"London", {-0.1276, 51.5072}},
      {"null island", {0, 0}},
      {"south pole", {0, -90}},
      {"west of the rectangle", {72.0039, 35}},
      {"north of the rectangle", {120, 55.8272}},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const LonLat point = place.wgs84;
    EXPECT_FALSE(InChinaRegion(point));
    for (const Datum datum : {Datum::Wgs84, Datum::Gcj02, Datum::Bd09}) {
      const LonLat to = ToWgs84(datum, point.longitude, point.latitude);
      const LonLat from = FromWgs84(datum, point.longitude, point.latitude);
      EXPECT_EQ(to.longitude, point.longitude);
      EXPECT_EQ(to.latitude, point.latitude);
      EXPECT_EQ(from.longitude, point.longitude);
      EXPECT_EQ(from.latitude, point.latitude);
    }
    EXPECT_EQ(Wgs84ToGcj02(point).longitude, point.longitude);
    EXPECT_EQ(Gcj02ToWgs84(point).latitude, point.latitude);
  }
}

// Just inside the rectangle, the answer lies either inside too, where the forward image must
// meet the given point, or just outside, beyond the formula's own border: then no point maps
// there, and the inversion follows the offsets, so the answer is one offset away.
TEST(Datum, InversionSettlesBesideTheRectanglesBorder) {
  struct Row {
    const char* name;
    LonLat gcj02;
    bool answerInside;
  };
  const Row rows[] = {
      {"east border", {137.834, 35}, true},
      {"east border far south", {137.834, 5}, true},
      {"north border", {100, 55.827}, true},
      {"north-east corner", {137.8347, 55.8271}, true},
      {"west border", {72.005, 30}, false},
      {"south border", {100, 0.83}, false},
      {"south-west corner", {72.004, 0.8293}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(InChinaRegion(row.gcj02));
    const LonLat wgs84 = Gcj02ToWgs84(row.gcj02);
    EXPECT_EQ(InChinaRegion(wgs84), row.answerInside);
    if (row.answerInside) {
      EXPECT_LE(Miss(Wgs84ToGcj02(wgs84), row.gcj02), kDegreeTolerance);
    } else {
      // The offset changes by well under 1% over its own length.
      const double offset = DistanceMetres(row.gcj02, Wgs84ToGcj02(row.gcj02));
      EXPECT_NEAR(DistanceMetres(wgs84, row.gcj02), offset, offset / 100);
    }
  }
}

TEST(Datum, MeasuresGreatCircleDistances) {
  struct Row {
    const char* name;
    LonLat from;
    LonLat to;
    double metres;
  };
  // A degree of a great circle on the sphere of mean radius 6,371,008.8 m.
  constexpr double kDegree = 111195.08023353292;
  const Row rows[] = {
      {"same point", {116.4, 39.9}, {116.4, 39.9}, 0},
      {"a degree along the equator", {10, 0}, {11, 0}, kDegree},
      {"a degree along a meridian", {116.4, 39}, {116.4, 40}, kDegree},
      {"across the antimeridian", {179.5, 0}, {-179.5, 0}, kDegree},
      {"pole to pole", {0, 90}, {0, -90}, 180 * kDegree},
      {"a degree of longitude at 60 north", {0, 60}, {1, 60}, 55597.0109},
      // As far as the datums move points, in the directions they do.
      {"616 m north-east in Beijing", {116.4, 39.9}, {116.405, 39.904}, 616.232464},
      {"471 m north-west in Shanghai", {121.5, 31.2}, {121.4957, 31.2021}, 470.945908},
      {"584 m south-east in Heilongjiang", {126.6, 53.5}, {126.607, 53.4968}, 583.940429},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(DistanceMetres(row.from, row.to), row.metres, 1e-3 + row.metres * 1e-9);
  }
}

}  // namespace
}  // namespace merrowin
