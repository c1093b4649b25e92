/*
 * Checks that points given in GCJ-02 or BD-09 end up in WGS-84 and that other places stay exactly
 * as they were read. Places come from ReadPlace by way of PlaceOf; ConvertToWgs84 then changes the
 * place itself and, when handed a DatumShifts, adds to its count and its largest distance. Because
 * conversion follows reading, the description table keeps the cells as typed while the coordinates
 * move.
 */
#include "conversion/PlaceDatum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tables.h"
#include "conversion/CoordinateText.h"

namespace merrowin {
namespace {

using testing::Fill;

// The published pair in Shanghai: the WGS-84 point and its GCJ-02 image.
constexpr LonLat kShanghaiWgs84{121.5272106, 31.1774276};
// The image lies about 0.0043 degrees east and 0.0021 degrees south of the point, far more than
// the tolerance, so a skipped conversion cannot pass.
constexpr LonLat kShanghaiGcj02{121.531541859215, 31.17530398364597};
// A tenth of a millimetre or so, in degrees: the inversion's own tolerance plus the 8 decimals.
constexpr double kDegreeTolerance = 2e-8;

Value Text(const char* text) { return Value{std::string(text)}; }

// The source is gone when this returns, so the tests rely on a Place holding nothing that points
// into it.
Place PlaceOf(Value longitude, Value latitude) {
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度"}, {{Text("点"), std::move(longitude), std::move(latitude)}});
  return ReadPlace(source, 0, 3);
}

TEST(PlaceDatum, MovesPointsInChinaOntoWgs84AndLeavesTheRestAsTyped) {
  // BD-09 input is computed from the WGS-84 point, so that row checks a round trip: converting
  // back must give the point it started from.
  const LonLat bd09 = FromWgs84(Datum::Bd09, kShanghaiWgs84.longitude, kShanghaiWgs84.latitude);
  struct Row {
    const char* name;
    Datum datum;
    Value longitude;
    Value latitude;
    std::optional<LonLat> movedTo;  // none: the place stays exactly as read
  };
  // The WGS-84 row carries the GCJ-02 numbers, which would move under the other datum. In the last
  // two rows the longitude is good and the latitude is not; a place with a problem on one axis
  // moves on neither.
  const Row rows[] = {
      {"WGS-84 stays", Datum::Wgs84, kShanghaiGcj02.longitude, kShanghaiGcj02.latitude, {}},
      {"GCJ-02 numbers", Datum::Gcj02, kShanghaiGcj02.longitude, kShanghaiGcj02.latitude,
       kShanghaiWgs84},
      {"GCJ-02 typed with hemispheres", Datum::Gcj02, Text("121.531541859215E"),
       Text("北纬31.17530398364597"), kShanghaiWgs84},
      {"BD-09", Datum::Bd09, bd09.longitude, bd09.latitude, kShanghaiWgs84},
      // More decimals than a moved point gets: a point left alone keeps every one of them.
      {"outside the region", Datum::Gcj02, 139.691712345678, 35.689512345678, {}},
      {"a problem is written as it is", Datum::Bd09, kShanghaiGcj02.longitude, Text("31.2x"), {}},
      {"out of range", Datum::Gcj02, 121.531541859215, 95.123456789, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Kept untouched for comparison, since the conversion overwrites its argument.
    const Place read = PlaceOf(row.longitude, row.latitude);
    Place place = read;
    DatumShifts shifts;
    ConvertToWgs84(place, row.datum, &shifts);
    ASSERT_EQ(place.description.size(), 3u);
    for (std::size_t field = 0; field < 3; ++field) {
      EXPECT_EQ(place.description[field].text, read.description[field].text)
          << "the table shows the cells as typed";
    }
    EXPECT_EQ(place.problems, read.problems);
    // The text is compared as well as the number: writing an unmoved point again with 8 decimals
    // would turn 139.691712345678 into 139.69171235.
    if (!row.movedTo) {
      EXPECT_EQ(place.longitude.degrees, read.longitude.degrees);
      EXPECT_EQ(place.longitude.documentText, read.longitude.documentText);
      EXPECT_EQ(place.latitude.degrees, read.latitude.degrees);
      EXPECT_EQ(place.latitude.documentText, read.latitude.documentText);
      EXPECT_EQ(shifts, DatumShifts{});
      continue;
    }
    // Both values are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(place.longitude.degrees && place.latitude.degrees);
    EXPECT_NEAR(*place.longitude.degrees, row.movedTo->longitude, kDegreeTolerance);
    EXPECT_NEAR(*place.latitude.degrees, row.movedTo->latitude, kDegreeTolerance);
    // Written by the typed coordinates' rules: 8 decimals at most, no trailing zeros.
    EXPECT_EQ(place.longitude.documentText, DecimalDegreesText(*place.longitude.degrees));
    EXPECT_EQ(place.latitude.documentText, DecimalDegreesText(*place.latitude.degrees));
    // Stricter than the tolerance above: the result may be off by no more than half a unit in the
    // eighth decimal, or an extra digit would appear.
    EXPECT_EQ(place.longitude.documentText, "121.5272106");
    EXPECT_EQ(place.latitude.documentText, "31.1774276");
    const LonLat given{*read.longitude.degrees, *read.latitude.degrees};
    EXPECT_EQ(shifts.points, 1u);
    // The shift is measured from the point as typed to where it ends up, in metres.
    EXPECT_NEAR(shifts.largestMetres, DistanceMetres(given, *row.movedTo), 0.01);
    EXPECT_GT(shifts.largestMetres, 300.0);
  }
}

// One DatumShifts is shared by all four points: the count adds up over the calls and the distance
// keeps its maximum.
TEST(PlaceDatum, ShiftsCountEveryMovedPointAndKeepTheFarthest) {
  DatumShifts shifts;
  double farthest = 0;
  const LonLat points[] = {{116.38404722455657, 39.91334545536069},
                           {113.9171764808363, 22.540796131694766},
                           {139.6917, 35.6895},  // Tokyo: not moved, not counted
                           {87.6168, 43.8256}};
  for (const LonLat point : points) {
    Place place = PlaceOf(point.longitude, point.latitude);
    ConvertToWgs84(place, Datum::Bd09, &shifts);
    // The place is already in WGS-84 by now, so naming that datum neither moves it again nor adds
    // a second count.
    ConvertToWgs84(place, Datum::Wgs84, &shifts);  // counts nothing
    farthest = std::max(farthest,
                        DistanceMetres(point, {*place.longitude.degrees, *place.latitude.degrees}));
  }
  EXPECT_EQ(shifts.points, 3u);
  // Compared exactly: the recorded shift has to be the DistanceMetres between the degrees as read
  // and the degrees left in the place.
  EXPECT_EQ(shifts.largestMetres, farthest);
  // The map converts without counting.
  Place place = PlaceOf(kShanghaiGcj02.longitude, kShanghaiGcj02.latitude);
  // Leaving out the shifts changes the bookkeeping, not the result.
  ConvertToWgs84(place, Datum::Gcj02);
  EXPECT_EQ(place.longitude.documentText, "121.5272106");
}

}  // namespace
}  // namespace merrowin
