#include "conversion/Datum.h"

#include <algorithm>
#include <cmath>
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
// Newton's step gains four digits or more (three images in all over China); the cap only
// bounds the work should that ever fail.
constexpr int kMostSteps = 30;

// A sine and cosine of one angle.
struct SinCos {
  double sin = 0;
  double cos = 1;
};

// 35 degrees, the latitude the formula's offsets are relative to.
constexpr SinCos kSinCos35Degrees{0.573576436351046, 0.8191520442889918};

SinCos Twice(SinCos a) { return {2.0 * a.sin * a.cos, (a.cos - a.sin) * (a.cos + a.sin)}; }

SinCos Thrice(SinCos a) {
  return {a.sin * (3.0 - 4.0 * a.sin * a.sin), a.cos * (4.0 * a.cos * a.cos - 3.0)};
}

SinCos Sum(SinCos a, SinCos b) {
  return {a.sin * b.cos + a.cos * b.sin, a.cos * b.cos - a.sin * b.sin};
}

// The offsets' sines are all of whole multiples of pi x / 60 and pi y / 180 (the latitude is
// pi y / 180 plus 35 degrees), so two sines and cosines give them all: a conversion's cost is
// nearly all sines. The multiples amplify the last bit's error at most 360-fold, which leaves
// the offsets exact to 1e-17 degrees.
struct BaseAngles {
  double x = 0;  // pi x / 60
  double y = 0;  // pi y / 180
};

BaseAngles BaseAnglesAt(LonLat point) {
  return {(point.longitude - 105.0) * kPi / 60.0, (point.latitude - 35.0) * kPi / 180.0};
}

struct BaseSines {
  SinCos x;
  SinCos y;
};

BaseSines BaseSinesOf(BaseAngles angles) {
  return {{std::sin(angles.x), std::cos(angles.x)}, {std::sin(angles.y), std::cos(angles.y)}};
}

// A forward formula's image of a point, and how the image moves with the point there (the
// identity unless the formula says better).
struct Image {
  LonLat point;
  double longitudeByLongitude = 1;
  double longitudeByLatitude = 0;
  double latitudeByLongitude = 0;
  double latitudeByLatitude = 1;
};

// The published GCJ-02 formula without its region test (smooth, so the inversion can follow it
// right up to the rectangle's border), given the sines of BaseAnglesAt(wgs84), with its slopes
// for Newton's step. Its offsets are in metres-like units, of the point relative to 105 E, 35 N.
Image ShiftToGcj02(LonLat wgs84, BaseSines base) {
  const double x = wgs84.longitude - 105.0;
  const double y = wgs84.latitude - 35.0;
  const SinCos thirtiethPiX = Twice(base.x);
  const SinCos twelfthPiX = Sum(Twice(thirtiethPiX), base.x);
  const SinCos thirdPiX = Twice(Twice(twelfthPiX));
  const SinCos piX = Thrice(thirdPiX);
  const SinCos twoPiX = Twice(piX);
  const SinCos sixPiX = Thrice(twoPiX);
  const SinCos sixtiethPiY = Thrice(base.y);
  const SinCos thirtiethPiY = Twice(sixtiethPiY);
  const SinCos twelfthPiY = Sum(Twice(thirtiethPiY), sixtiethPiY);
  const SinCos thirdPiY = Twice(Twice(twelfthPiY));
  const SinCos piY = Thrice(thirdPiY);
  const double waves = (20.0 * sixPiX.sin + 20.0 * twoPiX.sin) * kTwoThirds;
  const double rootX = std::sqrt(std::abs(x));

  double latitudeOffset = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * rootX;
  latitudeOffset += waves;
  latitudeOffset += (20.0 * piY.sin + 40.0 * thirdPiY.sin) * kTwoThirds;
  latitudeOffset += (160.0 * twelfthPiY.sin + 320.0 * thirtiethPiY.sin) * kTwoThirds;

  double longitudeOffset = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * rootX;
  longitudeOffset += waves;
  longitudeOffset += (20.0 * piX.sin + 40.0 * thirdPiX.sin) * kTwoThirds;
  longitudeOffset += (150.0 * twelfthPiX.sin + 300.0 * thirtiethPiX.sin) * kTwoThirds;

  // Units to degrees by the ellipsoid's radii of curvature: the meridian's,
  // a (1 - ee) / w^1.5, and the parallel's, a cos(latitude) / w^0.5.
  const SinCos latitude = Sum(base.y, kSinCos35Degrees);
  const double w = 1.0 - kEccentricitySquared * latitude.sin * latitude.sin;
  const double sqrtW = std::sqrt(w);
  const double degreesPerUnit = 180.0 / (kSemiMajorAxis * kPi);
  const double longitudeScale = degreesPerUnit * sqrtW / latitude.cos;
  const double latitudeScale = degreesPerUnit * w * sqrtW * (1.0 / (1.0 - kEccentricitySquared));

  // The slopes, from the cosines at hand. They leave out the square root's and the scales'
  // change with the latitude, both far smaller than the waves' (except within a hair of
  // 105 E): Newton's step still gains four digits or more each time.
  const double wavesByX = (120.0 * kPi * sixPiX.cos + 40.0 * kPi * twoPiX.cos) * kTwoThirds;
  const double latitudeOffsetByY =
      3.0 + 0.4 * y + 0.1 * x +
      (20.0 * kPi * piY.cos + 40.0 / 3.0 * kPi * thirdPiY.cos) * kTwoThirds +
      (160.0 / 12.0 * kPi * twelfthPiY.cos + 320.0 / 30.0 * kPi * thirtiethPiY.cos) * kTwoThirds;
  const double longitudeOffsetByX =
      1.0 + 0.2 * x + 0.1 * y + wavesByX +
      (20.0 * kPi * piX.cos + 40.0 / 3.0 * kPi * thirdPiX.cos) * kTwoThirds +
      (150.0 / 12.0 * kPi * twelfthPiX.cos + 300.0 / 30.0 * kPi * thirtiethPiX.cos) * kTwoThirds;
  return {{wgs84.longitude + longitudeOffset * longitudeScale,
           wgs84.latitude + latitudeOffset * latitudeScale},
          1.0 + longitudeOffsetByX * longitudeScale,
          (2.0 + 0.1 * x) * longitudeScale,
          (2.0 + 0.1 * y + wavesByX) * latitudeScale,
          1.0 + latitudeOffsetByY * latitudeScale};
}

LonLat ShiftToGcj02(LonLat wgs84) {
  return ShiftToGcj02(wgs84, BaseSinesOf(BaseAnglesAt(wgs84))).point;
}

// `base` turned by the small angle `d`, by series exact to the last bit for |d| < 0.02.
SinCos Turned(SinCos base, double d) {
  const double d2 = d * d;
  const double sinD =
      d * (1.0 - d2 * (1.0 / 6) * (1.0 - d2 * (1.0 / 20) * (1.0 - d2 * (1.0 / 42))));
  const double cosD = 1.0 - d2 * 0.5 * (1.0 - d2 * (1.0 / 12) * (1.0 - d2 * (1.0 / 30)));
  return Sum(base, {sinD, cosD});
}

// The shift at points near one first point, from the sines there turned by the small change
// of angle, so that the inversion's later steps take no sines of their own. Over the offset's
// size the base angles change by less than 0.001 rad.
class NearbyShiftToGcj02 {
 public:
  explicit NearbyShiftToGcj02(LonLat first)
      : angles_(BaseAnglesAt(first)), sines_(BaseSinesOf(angles_)) {}

  Image operator()(LonLat wgs84) const {
    const BaseAngles angles = BaseAnglesAt(wgs84);
    return ShiftToGcj02(
        wgs84, {Turned(sines_.x, angles.x - angles_.x), Turned(sines_.y, angles.y - angles_.y)});
  }

 private:
  BaseAngles angles_;
  BaseSines sines_;
};

// The point p with forward(p) == target within kTolerance, by Newton's step p -= J^-1 (forward(p)
// - target) from `start`; with J the identity that is the fixed-point step, enough where the
// offset barely changes over its own size. Keeps the best point seen, should the cap be reached.
template <typename Forward>
LonLat Invert(const Forward& forward, LonLat target, LonLat start) {
  LonLat point = start;
  LonLat best = start;
  double bestMiss = std::numeric_limits<double>::infinity();
  for (int step = 0; step < kMostSteps; ++step) {
    const Image image = forward(point);
    const double longitudeMiss = image.point.longitude - target.longitude;
    const double latitudeMiss = image.point.latitude - target.latitude;
    const double miss = std::max(std::abs(longitudeMiss), std::abs(latitudeMiss));
    if (miss < bestMiss) {
      best = point;
      bestMiss = miss;
    }
    if (miss <= kTolerance) break;
    const double determinant = image.longitudeByLongitude * image.latitudeByLatitude -
                               image.longitudeByLatitude * image.latitudeByLongitude;
    point.longitude -=
        (image.latitudeByLatitude * longitudeMiss - image.longitudeByLatitude * latitudeMiss) /
        determinant;
    point.latitude -=
        (image.longitudeByLongitude * latitudeMiss - image.latitudeByLongitude * longitudeMiss) /
        determinant;
  }
  return best;
}

LonLat InvertShiftToGcj02(LonLat gcj02) { return Invert(NearbyShiftToGcj02(gcj02), gcj02, gcj02); }

double Radians(double degrees) { return degrees / 180.0 * kPi; }

// The sines of the angles BD-09's terms take, x_pi times the longitude and the latitude.
struct BaiduSines {
  SinCos x;
  SinCos y;
};

BaiduSines BaiduSinesAt(LonLat point) {
  const double x = point.longitude * kBaiduPi;
  const double y = point.latitude * kBaiduPi;
  return {{std::sin(x), std::cos(x)}, {std::sin(y), std::cos(y)}};
}

// The published GCJ-02 -> BD-09 formula given BaiduSinesAt(gcj02), and its slopes for Newton's
// step: the turn changes fast with the longitude (x_pi is 52 per degree) and moves the image
// along the circle, which the fixed-point step alone would follow a digit per step.
Image ShiftToBd09(LonLat gcj02, BaiduSines sines) {
  const double x = gcj02.longitude;
  const double y = gcj02.latitude;
  // The published form adds 0.00002 sin(y x_pi) to hypot(x, y) and `turn` to atan2(y, x): the
  // same as scaling and turning the point itself, without the atan2, and the turn is small
  // enough for two terms of its sine and cosine.
  const double radius = std::sqrt(x * x + y * y);
  const double inverseRadius = radius == 0.0 ? 0.0 : 1.0 / radius;
  const double scale = 1.0 + 0.00002 * sines.y.sin * inverseRadius;
  const double turn = 0.000003 * sines.x.cos;
  const double cosTurn = 1.0 - turn * turn / 2.0;
  const double sinTurn = turn * (1.0 - turn * turn / 6.0);
  // The slopes leave out terms of the turn's and the stretch's own size (1e-6): Newton's step
  // still gains more than five digits each time.
  const double turnByLongitude = -0.000003 * kBaiduPi * sines.x.sin;
  const double scaleByLatitude = 0.00002 * kBaiduPi * sines.y.cos * inverseRadius;
  return {
      {scale * (x * cosTurn - y * sinTurn) + 0.0065, scale * (x * sinTurn + y * cosTurn) + 0.006},
      1.0 - y * turnByLongitude,
      x * scaleByLatitude,
      x * turnByLongitude,
      1.0 + y * scaleByLatitude};
}

// BD-09's image at points near one first point, from the sines there turned by the change of
// angle: as with NearbyShiftToGcj02, the later steps take no sines of their own. The series
// are exact to the last bit only for small turns, but the terms scale them by 3e-6 and 2e-5,
// so even a turn of 0.1 rad leaves the image exact to 1e-17 degrees.
class NearbyShiftToBd09 {
 public:
  explicit NearbyShiftToBd09(LonLat first) : first_(first), sines_(BaiduSinesAt(first)) {}

  Image operator()(LonLat gcj02) const {
    return ShiftToBd09(gcj02, {Turned(sines_.x, (gcj02.longitude - first_.longitude) * kBaiduPi),
                               Turned(sines_.y, (gcj02.latitude - first_.latitude) * kBaiduPi)});
  }

 private:
  LonLat first_;
  BaiduSines sines_;
};

// Not the closed-form inverse many programs use: it takes the terms at the BD-09 point instead
// of the GCJ-02 one and misses by up to 0.2 m. The iteration starts from the point without
// BD-09's fixed offset, within 0.0004 degrees (0.02 rad of its angles) of the answer.
LonLat InvertShiftToBd09(LonLat bd09) {
  const LonLat start{bd09.longitude - 0.0065, bd09.latitude - 0.006};
  return Invert(NearbyShiftToBd09(start), bd09, start);
}

}  // namespace

std::optional<Datum> DatumNamed(std::string_view name) {
  if (name == "wgs84") return Datum::Wgs84;
  if (name == "gcj02") return Datum::Gcj02;
  if (name == "bd09") return Datum::Bd09;
  return std::nullopt;
}

std::string_view DatumDisplayName(Datum datum) {
  switch (datum) {
    case Datum::Wgs84:
      return "WGS-84";
    case Datum::Gcj02:
      return "GCJ-02";
    case Datum::Bd09:
      return "BD-09";
  }
  return {};
}

bool InChinaRegion(LonLat point) {
  return point.longitude >= 72.004 && point.longitude <= 137.8347 && point.latitude >= 0.8293 &&
         point.latitude <= 55.8271;
}

LonLat Wgs84ToGcj02(LonLat wgs84) { return InChinaRegion(wgs84) ? ShiftToGcj02(wgs84) : wgs84; }

LonLat Gcj02ToBd09(LonLat gcj02) { return ShiftToBd09(gcj02, BaiduSinesAt(gcj02)).point; }

LonLat Bd09ToGcj02(LonLat bd09) { return InvertShiftToBd09(bd09); }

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
      return InvertShiftToGcj02(InvertShiftToBd09(point));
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
  const double latitudeChange = Radians(to.latitude - from.latitude);
  const double longitudeChange = Radians(to.longitude - from.longitude);
  // A datum moves a point by under a kilometre, and there the flat measure along the mean
  // parallel is within a hundredth of a millimetre of the great circle, for one cosine
  // instead of five functions.
  constexpr double kShortRadians = 2e-4;
  if (std::abs(latitudeChange) < kShortRadians && std::abs(longitudeChange) < kShortRadians) {
    const double east = longitudeChange * std::cos(Radians(from.latitude + to.latitude) / 2.0);
    return kMeanEarthRadius * std::sqrt(east * east + latitudeChange * latitudeChange);
  }
  // Haversine: well-conditioned however near the points are.
  const double latitudeHalf = std::sin(latitudeChange / 2.0);
  const double longitudeHalf = std::sin(longitudeChange / 2.0);
  const double h = latitudeHalf * latitudeHalf + std::cos(Radians(from.latitude)) *
                                                     std::cos(Radians(to.latitude)) *
                                                     longitudeHalf * longitudeHalf;
  return 2.0 * kMeanEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace merrowin
