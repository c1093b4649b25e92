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

Place ReadPlace(const RecordSource& source, int record, std::int32_t fieldCount,
                const PlaceColumns& columns) {
  Place place;
  place.row = record + 2;  // the header takes the spreadsheet's first row
  // Never more room than there are fields: a count beyond them fails at the first one missing.
  place.description.reserve(static_cast<std::size_t>(std::clamp(fieldCount, 0, source.FieldCount())));
  for (std::int32_t field = 0; field < fieldCount; ++field) {
    DescriptionField& described = place.description.emplace_back();
    described.name = source.FieldDisplayName(field);
    described.text = source.FieldText(field);
  }
  const Value longitude = source.FieldValue(columns.longitude);
  const Value latitude = source.FieldValue(columns.latitude);
  CoordinateReading readLongitude = ReadCoordinateCell(longitude, CoordinateAxis::Longitude);
  CoordinateReading readLatitude = ReadCoordinateCell(latitude, CoordinateAxis::Latitude);
  place.problems = CheckReadCoordinates(
      longitude, readLongitude, latitude, readLatitude, [&](CoordinateAxis axis) {
        return axis == CoordinateAxis::Longitude
                   ? PointText(longitude, source, columns.longitude)
                   : PointText(latitude, source, columns.latitude);
      });
  place.longitude = CoordinateOf(longitude, readLongitude, source, columns.longitude);
  place.latitude = CoordinateOf(latitude, readLatitude, source, columns.latitude);
  place.name = source.FieldText(columns.name);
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
