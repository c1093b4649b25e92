#include "conversion/Place.h"

#include <algorithm>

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

}  // namespace

void ReadPlaceInto(Place& place, const RecordSource& source, int record,
                   std::int32_t fieldCount, const PlaceColumns& columns) {
  place.row = record + 2;  // the header takes the spreadsheet's first row
  place.description.clear();
  // Never more room than there are fields: a count beyond them fails at the first one missing.
  place.description.reserve(
      static_cast<std::size_t>(std::clamp(fieldCount, 0, source.FieldCount())));
  for (std::int32_t field = 0; field < fieldCount; ++field) {
    // A braced list is evaluated in order: the name is read before the text.
    place.description.push_back({source.FieldDisplayName(field), source.FieldText(field)});
  }
  const Value longitude = source.FieldValue(columns.longitude);
  const Value latitude = source.FieldValue(columns.latitude);
  CoordinateReading readLongitude = ReadCoordinateCell(longitude, CoordinateAxis::Longitude);
  CoordinateReading readLatitude = ReadCoordinateCell(latitude, CoordinateAxis::Latitude);
  // The quoted text is asked for only when there is a problem; one captured pointer keeps the
  // callback within std::function's own storage, so a record costs no allocation for it.
  const auto quoted = [&](CoordinateAxis axis) {
    return axis == CoordinateAxis::Longitude ? PointText(longitude, source, columns.longitude)
                                             : PointText(latitude, source, columns.latitude);
  };
  place.problems = CheckReadCoordinates(longitude, readLongitude, latitude, readLatitude,
                                        [&quoted](CoordinateAxis axis) { return quoted(axis); });
  place.longitude = CoordinateOf(longitude, readLongitude, source, columns.longitude);
  place.latitude = CoordinateOf(latitude, readLatitude, source, columns.latitude);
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
