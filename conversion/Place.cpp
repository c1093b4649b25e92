#include "conversion/Place.h"

#include <algorithm>
#include <utility>

#include "conversion/CoordinatePair.h"
#include "source/ValueText.h"

namespace merrowin {
namespace {

// Numbers and amounts take "." whatever the locale says; other kinds read as the source
// gives them, which a field already read cannot fail.
std::string PointText(const Value& value, const RecordSource& source, int field) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return NumberText(*number, ".");
  if (const auto* amount = std::get_if<Currency>(&value)) return CurrencyText(*amount, ".");
  return source.FieldText(field);
}

PlaceCoordinate CoordinateOf(const Value& value, CoordinateReading& reading,
                             const RecordSource& source, int field) {
  // A text typed as degrees, minutes and seconds goes in as decimal degrees, the one form every
  // reader places.
  return {reading.degrees,
          reading.decimal ? std::move(*reading.decimal) : PointText(value, source, field)};
}

// The two coordinate cells, or the two halves of the one cell holding both, each then read
// as a cell of its own.
std::pair<Value, Value> CoordinateValues(const RecordSource& source, const PlaceColumns& columns) {
  if (!columns.coordinates) {
    return {source.FieldValue(columns.longitude), source.FieldValue(columns.latitude)};
  }
  const Value both = source.FieldValue(*columns.coordinates);
  if (std::holds_alternative<std::monostate>(both)) return {};
  CoordinateHalves halves = SplitCoordinatePair(PointText(both, source, *columns.coordinates));
  if (columns.order == CoordinateOrder::LatLon) std::swap(halves.first, halves.second);
  return {Value(std::move(halves.first)), Value(std::move(halves.second))};
}

}  // namespace

void ReadPlaceInto(Place& place, const RecordSource& source, int record,
                   std::int32_t fieldCount, const PlaceColumns& columns) {
  place.row = record + 2;  // the header takes the spreadsheet's first row
  place.description.clear();
  if (columns.description) {
    for (const int field : *columns.description) {
      place.description.push_back({source.FieldDisplayName(field), source.FieldText(field)});
    }
  } else {
    // Never more room than there are fields: a count beyond them fails at the first one missing.
    place.description.reserve(
        static_cast<std::size_t>(std::clamp(fieldCount, 0, source.FieldCount())));
    for (std::int32_t field = 0; field < fieldCount; ++field) {
      // A braced list is evaluated in order: the name is read before the text.
      place.description.push_back({source.FieldDisplayName(field), source.FieldText(field)});
    }
  }
  const std::pair<Value, Value> coordinates = CoordinateValues(source, columns);
  const Value& longitude = coordinates.first;
  const Value& latitude = coordinates.second;
  const int longitudeField = columns.coordinates.value_or(columns.longitude);
  const int latitudeField = columns.coordinates.value_or(columns.latitude);
  CoordinateReading readLongitude = ReadCoordinateCell(longitude, CoordinateAxis::Longitude);
  CoordinateReading readLatitude = ReadCoordinateCell(latitude, CoordinateAxis::Latitude);
  // The quoted text is asked for only when there is a problem; one captured pointer keeps the
  // callback within std::function's own storage, so a record costs no allocation for it.
  const auto quoted = [&](CoordinateAxis axis) {
    return axis == CoordinateAxis::Longitude ? PointText(longitude, source, longitudeField)
                                             : PointText(latitude, source, latitudeField);
  };
  place.problems = CheckReadCoordinates(longitude, readLongitude, latitude, readLatitude,
                                        [&quoted](CoordinateAxis axis) { return quoted(axis); });
  place.longitude = CoordinateOf(longitude, readLongitude, source, longitudeField);
  place.latitude = CoordinateOf(latitude, readLatitude, source, latitudeField);
  place.name = source.FieldText(columns.name);
}

Place ReadPlace(const RecordSource& source, int record, std::int32_t fieldCount,
                const PlaceColumns& columns) {
  Place place;
  ReadPlaceInto(place, source, record, fieldCount, columns);
  return place;
}

std::string CoordinateFieldText(const RecordSource& source, int field) {
  return PointText(source.FieldValue(field), source, field);
}

std::optional<RecordProblem> ProblemOf(const Place& place) {
  if (place.problems.empty()) return std::nullopt;
  return RecordProblem{place.row, place.name, place.problems};
}

}  // namespace merrowin
