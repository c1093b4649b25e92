/*
 * Converts between degrees and the unit-square Mercator world; ProjectLonLat and LonLatOf undo
 * each other within the latitude limit.
 */
#include "ui/map/MapViewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace merrowin::ui {
namespace {

constexpr double kEarthRadiusMetres = 6378137.0;  // the sphere Web Mercator is defined on

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

QPointF ProjectLonLat(double longitude, double latitude) {
  // Unclamped, the logarithm would run off to infinity towards the poles.
  const double phi = Radians(std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit));
  const double y = std::log(std::tan(std::numbers::pi / 4 + phi / 2));
  return {(longitude + 180.0) / 360.0, 0.5 - y / (2 * std::numbers::pi)};
}

QPointF LonLatOf(QPointF world) {
  const double y = (0.5 - world.y()) * 2 * std::numbers::pi;
  return {world.x() * 360.0 - 180.0,
          (2 * std::atan(std::exp(y)) - std::numbers::pi / 2) * 180.0 / std::numbers::pi};
}

double MetresPerWorldUnit(double latitude) {
  // Parallels shrink with the cosine: at 60° a world unit spans half its length at the equator.
  return 2 * std::numbers::pi * kEarthRadiusMetres * std::cos(Radians(latitude));
}

// Fractional between doublings, and negative below 256: a scale of 128 gives -1.
double MapViewport::ZoomLevel() const { return std::log2(scale / 256.0); }

}  // namespace merrowin::ui
