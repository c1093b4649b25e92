/*
 * Turns longitude and latitude cells into degrees and judges whether the pair can stand as a
 * point. CheckCoordinates reads both cells and hands the readings to CheckReadCoordinates, which
 * can also be called directly with readings made earlier. The pair is judged as a whole first, and
 * faults are listed column by column only when neither the given order nor the exchanged one fits.
 */
#include "conversion/CoordinateCheck.h"

#include <cmath>

namespace merrowin {
namespace {

constexpr double kLongitudeLimit = 180;
constexpr double kLatitudeLimit = 90;

// The limits themselves pass, so 180 is a valid longitude. A NaN compares false and so counts as
// out of range.
bool Within(double degrees, double limit) { return std::fabs(degrees) <= limit; }

// Texts whose hemispheres name the other column, in range that way: "39.9N" under the
// longitude and "116.4E" under the latitude.
bool HemispheresSwapped(const Value& longitude, const Value& latitude) {
  const auto* longitudeText = std::get_if<std::string>(&longitude);
  const auto* latitudeText = std::get_if<std::string>(&latitude);
  if (longitudeText == nullptr || latitudeText == nullptr) return false;
  // Each text is read again under the other column's axis, since the first reading used the axis
  // of the column it stands in.
  const auto asLatitude = ReadCoordinateText(*longitudeText, CoordinateAxis::Latitude);
  const auto asLongitude = ReadCoordinateText(*latitudeText, CoordinateAxis::Longitude);
  return asLatitude && asLongitude && Within(asLatitude->degrees, kLatitudeLimit) &&
         Within(asLongitude->degrees, kLongitudeLimit);
}

}  // namespace

CoordinateReading ReadCoordinateCell(const Value& value, CoordinateAxis axis) {
  if (std::holds_alternative<std::monostate>(value)) return {true, std::nullopt, std::nullopt};
  if (const auto* number = std::get_if<double>(&value)) return {false, *number, std::nullopt};
  if (const auto* amount = std::get_if<Currency>(&value)) {
    // The cast comes before the division to keep the fraction: 1163900 ten-thousandths give
    // 116.39, not 116.
    return {false, static_cast<double>(amount->tenThousandths) / 10'000, std::nullopt};
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (TrimCoordinateBlanks(*text).empty()) return {true, std::nullopt, std::nullopt};
    if (auto coordinate = ReadCoordinateText(*text, axis)) {
      return {false, coordinate->degrees, std::move(coordinate->decimal)};
    }
  }
  // Neither empty nor with degrees: the check reports this state as NotCoordinate.
  return {};
}

std::vector<CoordinateProblem> CheckCoordinates(const Value& longitude, const Value& latitude,
                                                const CoordinateCellText& cellText) {
  return CheckReadCoordinates(longitude, ReadCoordinateCell(longitude, CoordinateAxis::Longitude),
                              latitude, ReadCoordinateCell(latitude, CoordinateAxis::Latitude),
                              cellText);
}

std::vector<CoordinateProblem> CheckReadCoordinates(const Value& longitude,
                                                    const CoordinateReading& readLongitude,
                                                    const Value& latitude,
                                                    const CoordinateReading& readLatitude,
                                                    const CoordinateCellText& cellText) {
  if (readLongitude.degrees && readLatitude.degrees) {
    const double lon = *readLongitude.degrees;
    const double lat = *readLatitude.degrees;
    if (Within(lon, kLongitudeLimit) && Within(lat, kLatitudeLimit)) return {};
    // Reached only when the given order does not fit. Longitude 39.9 with latitude 116.4 fails
    // because 116.4 exceeds 90, but fits exchanged. A pair such as 39.9 and 80 fits both ways and
    // has already passed as correct.
    if (Within(lat, kLongitudeLimit) && Within(lon, kLatitudeLimit)) {
      return {{CoordinateProblemKind::Swapped, CoordinateAxis::Longitude, {}}};
    }
  } else if (!readLongitude.empty && !readLatitude.empty &&
             HemispheresSwapped(longitude, latitude)) {
    return {{CoordinateProblemKind::Swapped, CoordinateAxis::Longitude, {}}};
  }
  std::vector<CoordinateProblem> problems;
  const auto check = [&](const CoordinateReading& reading, CoordinateAxis axis, double limit) {
    if (reading.empty) {
      problems.push_back({CoordinateProblemKind::Empty, axis, {}});
    } else if (!reading.degrees || !Within(*reading.degrees, limit)) {
      // A value that was read but failed the limit is OutOfRange; without a value it is
      // NotCoordinate. The cell's text is fetched only here, so records without such a fault never
      // pay for it.
      problems.push_back({reading.degrees ? CoordinateProblemKind::OutOfRange
                                          : CoordinateProblemKind::NotCoordinate,
                          axis, std::string(TrimCoordinateBlanks(cellText(axis)))});
    }
  };
  check(readLongitude, CoordinateAxis::Longitude, kLongitudeLimit);
  check(readLatitude, CoordinateAxis::Latitude, kLatitudeLimit);
  return problems;
}

}  // namespace merrowin
