#include "conversion/Datum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace merrowin {
namespace {

constexpr double kPi = std::numbers::pi;
// The Krasovsky 1940 ellipsoid the published GCJ-02 formula measures its offset on.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kBaiduPi = kPi * 3000.0 / 180.0;
constexpr double kMeanEarthRadius = 6371008.8;

// An image this close to the target is a tenth of a millimetre away.
constexpr double kTolerance = 1e-9;
// Each step shrinks the miss about a hundredfold (the offsets change slowly with the point), so
// a handful of steps suffices; the cap only bounds the work for points where that fails.
constexpr int kMostSteps = 30;

// A sine and cosine of one angle.
struct SinCos {
  double sin = 0;
  double cos = 1;
};

// The angles whose sines the GCJ-02 offsets take, of the point relative to 105 E, 35 N (the
// formula's sines of 2, 6 and 1 times pi x and of pi y follow from the thirds), and the
// latitude for the ellipsoid's radii.
enum Wave {
  kThirdPiX,
  kTwelfthPiX,
  kThirtiethPiX,
  kThirdPiY,
  kTwelfthPiY,
  kThirtiethPiY,
  kLatitude,
  kWaveCount
};
using Angles = std::array<double, kWaveCount>;
using Sines = std::array<SinCos, kWaveCount>;

Angles AnglesAt(LonLat point) {
  const double x = point.longitude - 105.0;
  const double y = point.latitude - 35.0;
  return {x * kPi / 3.0,
          x * kPi / 12.0,
          x * kPi / 30.0,
          y * kPi / 3.0,
          y * kPi / 12.0,
          y * kPi / 30.0,
          point.latitude / 180.0 * kPi};
}

Sines SinesOf(const Angles& angles) {
  Sines sines;
  for (std::size_t i = 0; i < sines.size(); ++i) {
    sines[i] = {std::sin(angles[i]), std::cos(angles[i])};
  }
  return sines;
}

// sin(3a) from sin(a), cos(3a) from cos(a).
double TripleSine(double sine) { return sine * (3.0 - 4.0 * sine * sine); }
double TripleCosine(double cosine) { return cosine * (4.0 * cosine * cosine - 3.0); }

// The published GCJ-02 formula without its region test (smooth, so the inversion can follow it
// right up to the rectangle's border), given the sines of AnglesAt(wgs84). Its offsets are in
// metres-like units, turned into degrees on the Krasovsky ellipsoid.
LonLat ShiftToGcj02(LonLat wgs84, const Sines& sines) {
  const double x = wgs84.longitude - 105.0;
  const double y = wgs84.latitude - 35.0;
  const double sinPiX = TripleSine(sines[kThirdPiX].sin);
  const double sinTwoPiX = 2.0 * sinPiX * TripleCosine(sines[kThirdPiX].cos);
  const double sinSixPiX = TripleSine(sinTwoPiX);
  const double waves = (20.0 * sinSixPiX + 20.0 * sinTwoPiX) * kTwoThirds;

  const double rootX = std::sqrt(std::abs(x));
  double latitudeOffset = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * rootX;
  latitudeOffset += waves;
  latitudeOffset +=
      (20.0 * TripleSine(sines[kThirdPiY].sin) + 40.0 * sines[kThirdPiY].sin) * kTwoThirds;
  latitudeOffset +=
      (160.0 * sines[kTwelfthPiY].sin + 320.0 * sines[kThirtiethPiY].sin) * kTwoThirds;

  double longitudeOffset = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * rootX;
  longitudeOffset += waves;
  longitudeOffset += (20.0 * sinPiX + 40.0 * sines[kThirdPiX].sin) * kTwoThirds;
  longitudeOffset +=
      (150.0 * sines[kTwelfthPiX].sin + 300.0 * sines[kThirtiethPiX].sin) * kTwoThirds;

  // Units to degrees by the ellipsoid's radii of curvature: the meridian's,
  // a (1 - ee) / w^1.5, and the parallel's, a cos(latitude) / w^0.5.
  const double sinLatitude = sines[kLatitude].sin;
  const double w = 1.0 - kEccentricitySquared * sinLatitude * sinLatitude;
  const double sqrtW = std::sqrt(w);
  const double degreesPerUnit = 180.0 / (kSemiMajorAxis * kPi);
  return {wgs84.longitude + longitudeOffset * degreesPerUnit * sqrtW / sines[kLatitude].cos,
          wgs84.latitude +
              latitudeOffset * degreesPerUnit * w * sqrtW * (1.0 / (1.0 - kEccentricitySquared))};
}

LonLat ShiftToGcj02(LonLat wgs84) { return ShiftToGcj02(wgs84, SinesOf(AnglesAt(wgs84))); }

// The shift at points near one first point: the sines there turned by the small difference of
// angle, so that the inversion's steps cost no sines of their own. The angles differ by less
// than 0.02 rad over the offset's size, where the series below are exact to the last bit.
class NearbyShiftToGcj02 {
 public:
  explicit NearbyShiftToGcj02(LonLat first) : angles_(AnglesAt(first)), sines_(SinesOf(angles_)) {}

  LonLat operator()(LonLat wgs84) const {
    const Angles angles = AnglesAt(wgs84);
    Sines sines;
    for (std::size_t i = 0; i < sines.size(); ++i) {
      const double d = angles[i] - angles_[i];
      const double d2 = d * d;
      const double sinD =
          d * (1.0 - d2 * (1.0 / 6) * (1.0 - d2 * (1.0 / 20) * (1.0 - d2 * (1.0 / 42))));
      const double cosD = 1.0 - d2 * 0.5 * (1.0 - d2 * (1.0 / 12) * (1.0 - d2 * (1.0 / 30)));
      sines[i] = {sines_[i].sin * cosD + sines_[i].cos * sinD,
                  sines_[i].cos * cosD - sines_[i].sin * sinD};
    }
    return ShiftToGcj02(wgs84, sines);
  }

 private:
  Angles angles_;
  Sines sines_;
};

// The point p with forward(p) == target, by the fixed-point step p -= forward(p) - target:
// forward is the identity plus an offset that barely changes over the offset's own size.
// Keeps the best point seen, should the cap be reached.
template <typename Forward>
LonLat Invert(const Forward& forward, LonLat target) {
  LonLat point = target;
  LonLat best = target;
  double bestMiss = std::numeric_limits<double>::infinity();
  for (int step = 0; step < kMostSteps; ++step) {
    const LonLat image = forward(point);
    const double longitudeMiss = image.longitude - target.longitude;
    const double latitudeMiss = image.latitude - target.latitude;
    const double miss = std::max(std::abs(longitudeMiss), std::abs(latitudeMiss));
    if (miss < bestMiss) {
      best = point;
      bestMiss = miss;
    }
    if (miss <= kTolerance) break;
    point.longitude -= longitudeMiss;
    point.latitude -= latitudeMiss;
  }
  return best;
}

LonLat InvertShiftToGcj02(LonLat gcj02) { return Invert(NearbyShiftToGcj02(gcj02), gcj02); }

double Radians(double degrees) { return degrees / 180.0 * kPi; }

}  // namespace

std::optional<Datum> DatumNamed(std::string_view name) {
  if (name == "wgs84") return Datum::Wgs84;
  if (name == "gcj02") return Datum::Gcj02;
  if (name == "bd09") return Datum::Bd09;
  return std::nullopt;
}

bool InChinaRegion(LonLat point) {
  return point.longitude >= 72.004 && point.longitude <= 137.8347 && point.latitude >= 0.8293 &&
         point.latitude <= 55.8271;
}

LonLat Wgs84ToGcj02(LonLat wgs84) { return InChinaRegion(wgs84) ? ShiftToGcj02(wgs84) : wgs84; }

LonLat Gcj02ToBd09(LonLat gcj02) {
  const double x = gcj02.longitude;
  const double y = gcj02.latitude;
  // The published form adds 0.00002 sin(y x_pi) to hypot(x, y) and `turn` to atan2(y, x): the
  // same as scaling and turning the point itself, without the atan2, and the turn is small
  // enough for two terms of its sine and cosine.
  const double radius = std::sqrt(x * x + y * y);
  const double scale = radius == 0.0 ? 1.0 : 1.0 + 0.00002 * std::sin(y * kBaiduPi) / radius;
  const double turn = 0.000003 * std::cos(x * kBaiduPi);
  const double cosTurn = 1.0 - turn * turn / 2.0;
  const double sinTurn = turn * (1.0 - turn * turn / 6.0);
  return {scale * (x * cosTurn - y * sinTurn) + 0.0065,
          scale * (x * sinTurn + y * cosTurn) + 0.006};
}

// The closed-form inverse that subtracts the terms at the BD-09 point misses by up to 0.13 m,
// as the terms differ between the two points.
LonLat Bd09ToGcj02(LonLat bd09) { return Invert(Gcj02ToBd09, bd09); }

LonLat Gcj02ToWgs84(LonLat gcj02) {
  return InChinaRegion(gcj02) ? InvertShiftToGcj02(gcj02) : gcj02;
}

LonLat ToWgs84(Datum datum, double longitude, double latitude) {
  const LonLat point{longitude, latitude};
  if (!InChinaRegion(point)) return point;
  switch (datum) {
    case Datum::Wgs84:
      return point;
    case Datum::Gcj02:
      return InvertShiftToGcj02(point);
    case Datum::Bd09:
      // The region test belongs to the sheet's point, not to the GCJ-02 one between.
      return InvertShiftToGcj02(Bd09ToGcj02(point));
  }
  return point;
}

LonLat FromWgs84(Datum datum, double longitude, double latitude) {
  const LonLat point{longitude, latitude};
  if (!InChinaRegion(point)) return point;
  switch (datum) {
    case Datum::Wgs84:
      return point;
    case Datum::Gcj02:
      return ShiftToGcj02(point);
    case Datum::Bd09:
      return Gcj02ToBd09(ShiftToGcj02(point));
  }
  return point;
}

double DistanceMetres(LonLat from, LonLat to) {
  // Haversine: well-conditioned for the few metres a datum moves a point.
  const double latitudeHalf = std::sin(Radians(to.latitude - from.latitude) / 2.0);
  const double longitudeHalf = std::sin(Radians(to.longitude - from.longitude) / 2.0);
  const double h = latitudeHalf * latitudeHalf + std::cos(Radians(from.latitude)) *
                                                     std::cos(Radians(to.latitude)) *
                                                     longitudeHalf * longitudeHalf;
  return 2.0 * kMeanEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace merrowin
