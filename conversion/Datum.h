#pragma once

#include <optional>
#include <string_view>

namespace merrowin {

// The geodetic datum a sheet's coordinates are given in. KML wants WGS-84; Chinese web maps
// hand out GCJ-02 (Amap/Gaode, Tencent) or BD-09 (Baidu).
enum class Datum { Wgs84, Gcj02, Bd09 };

// A point in decimal degrees.
struct LonLat {
  double longitude = 0;
  double latitude = 0;
};

// The datum of a command-line name: "wgs84", "gcj02" or "bd09"; nothing for any other text.
std::optional<Datum> DatumNamed(std::string_view name);

// The datum as both faces' reports name it: "WGS-84", "GCJ-02" or "BD-09".
std::string_view DatumDisplayName(Datum datum);

// Whether the published GCJ-02 formula shifts `point` at all: only inside its rectangle round
// China (72.004..137.8347 E, 0.8293..55.8271 N); elsewhere every datum here is WGS-84.
bool InChinaRegion(LonLat point);

// The published WGS-84 -> GCJ-02 offset (Krasovsky ellipsoid); points outside the region as
// they are.
LonLat Wgs84ToGcj02(LonLat wgs84);

// The published GCJ-02 -> BD-09 rotation and offset, applied everywhere as it is published.
LonLat Gcj02ToBd09(LonLat gcj02);

// The point whose GCJ-02 -> BD-09 image is `bd09` within 1e-9 degrees on each axis.
LonLat Bd09ToGcj02(LonLat bd09);

// The point whose WGS-84 -> GCJ-02 image is `gcj02` within 1e-9 degrees on each axis; points
// outside the region as they are.
LonLat Gcj02ToWgs84(LonLat gcj02);

// `datum`'s point on WGS-84. A point outside the region stays as it is, whichever the datum.
// Close to the rectangle's border the answer may lie just outside it, where the formula would
// not have shifted it: the inversion follows the formula's offsets there all the same.
LonLat ToWgs84(Datum datum, double longitude, double latitude);

// The WGS-84 point as `datum` gives it: the published forward formulas, the inverse of ToWgs84.
LonLat FromWgs84(Datum datum, double longitude, double latitude);

// The great-circle distance between two points in metres, on a sphere of the Earth's mean
// radius: within 0.5% of the ellipsoid's, enough to say how far points moved.
double DistanceMetres(LonLat from, LonLat to);

}  // namespace merrowin
