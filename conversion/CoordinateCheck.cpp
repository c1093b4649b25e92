#include "conversion/CoordinateCheck.h"

#include <cmath>

namespace merrowin {
namespace {

constexpr double kLongitudeLimit = 180;
constexpr double kLatitudeLimit = 90;

// A coordinate cell as the check sees it: empty, no coordinate, or a value in degrees.
struct Reading {
  bool empty = false;
  std::optional<double> degrees;
};

Reading Read(const Value& value, CoordinateAxis axis) {
  if (std::holds_alternative<std::monostate>(value)) return {true, std::nullopt};
  if (const auto* number = std::get_if<double>(&value)) return {false, *number};
  if (const auto* amount = std::get_if<Currency>(&value)) {
    return {false, static_cast<double>(amount->tenThousandths) / 10'000};
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (TrimCoordinateBlanks(*text).empty()) return {true, std::nullopt};
    if (const auto coordinate = ReadCoordinateText(*text, axis)) {
      return {false, coordinate->degrees};
    }
  }
  return {};
}

bool Within(double degrees, double limit) { return std::fabs(degrees) <= limit; }

// Texts whose hemispheres name the other column, in range that way: "39.9N" under the
// longitude and "116.4E" under the latitude.
bool HemispheresSwapped(const Value& longitude, const Value& latitude) {
  const auto* longitudeText = std::get_if<std::string>(&longitude);
  const auto* latitudeText = std::get_if<std::string>(&latitude);
  if (longitudeText == nullptr || latitudeText == nullptr) return false;
  const auto asLatitude = ReadCoordinateText(*longitudeText, CoordinateAxis::Latitude);
  const auto asLongitude = ReadCoordinateText(*latitudeText, CoordinateAxis::Longitude);
  return asLatitude && asLongitude && Within(asLatitude->degrees, kLatitudeLimit) &&
         Within(asLongitude->degrees, kLongitudeLimit);
}

}  // namespace

std::vector<CoordinateProblem> CheckCoordinates(const Value& longitude, const Value& latitude,
                                                const CoordinateCellText& cellText) {
  const Reading readLongitude = Read(longitude, CoordinateAxis::Longitude);
  const Reading readLatitude = Read(latitude, CoordinateAxis::Latitude);
  if (readLongitude.degrees && readLatitude.degrees) {
    const double lon = *readLongitude.degrees;
    const double lat = *readLatitude.degrees;
    if (Within(lon, kLongitudeLimit) && Within(lat, kLatitudeLimit)) return {};
    if (Within(lat, kLongitudeLimit) && Within(lon, kLatitudeLimit)) {
      return {{CoordinateProblemKind::Swapped, CoordinateAxis::Longitude, {}}};
    }
  } else if (!readLongitude.empty && !readLatitude.empty &&
             HemispheresSwapped(longitude, latitude)) {
    return {{CoordinateProblemKind::Swapped, CoordinateAxis::Longitude, {}}};
  }
  std::vector<CoordinateProblem> problems;
  const auto check = [&](const Reading& reading, CoordinateAxis axis, double limit) {
    if (reading.empty) {
      problems.push_back({CoordinateProblemKind::Empty, axis, {}});
    } else if (!reading.degrees || !Within(*reading.degrees, limit)) {
      problems.push_back({reading.degrees ? CoordinateProblemKind::OutOfRange
                                          : CoordinateProblemKind::NotCoordinate,
                          axis, std::string(TrimCoordinateBlanks(cellText(axis)))});
    }
  };
  check(readLongitude, CoordinateAxis::Longitude, kLongitudeLimit);
  check(readLatitude, CoordinateAxis::Latitude, kLatitudeLimit);
  return problems;
}

std::optional<RecordProblem> CheckCurrentRecord(const RecordSource& source, int record) {
  const Value longitude = source.FieldValue(1);
  const Value latitude = source.FieldValue(2);
  std::vector<CoordinateProblem> problems =
      CheckCoordinates(longitude, latitude, [&source](CoordinateAxis axis) {
        return source.FieldCoordinateText(axis == CoordinateAxis::Longitude ? 1 : 2);
      });
  if (problems.empty()) return std::nullopt;
  // The header takes the spreadsheet's first row.
  return RecordProblem{record + 2, source.FieldText(0), std::move(problems)};
}

std::string CoordinateDocumentText(const RecordSource& source, int field, CoordinateAxis axis) {
  const Value value = source.FieldValue(field);
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (auto coordinate = ReadCoordinateText(*text, axis)) return std::move(coordinate->decimal);
  }
  return source.FieldCoordinateText(field);
}

}  // namespace merrowin
