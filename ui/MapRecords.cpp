/*
 * Turns records into map points or problem marks, one at a time for edits or all in one pass for a
 * reload. Both routes read a Place, convert it to WGS-84 and let MapRecordOf decide, so an edited
 * record is judged by the same test as a reloaded one.
 */
#include "ui/MapRecords.h"

#include <QString>

#include "conversion/PlaceDatum.h"
#include "ui/PlaceRecord.h"

namespace merrowin::ui {
namespace {

MapRecord MapRecordOf(const Place& place, int record) {
  // Any listed problem, or either coordinate missing, keeps the record off the map.
  if (!place.problems.empty() || !place.longitude.degrees || !place.latitude.degrees) {
    return {std::nullopt, true};
  }
  return {MapPoint{record, *place.longitude.degrees, *place.latitude.degrees,
                   QString::fromStdString(place.name)},
          false};
}

}  // namespace

MapRecord ReadMapRecord(const MemoryRecordSource& source, int record, const PlaceColumns& columns,
                        Datum datum) {
  // The empty result has no problem flag, so such a record is neither drawn nor counted.
  if (!CanPlaceRecords(source, columns) || record < 0 || record >= source.RecordCount()) return {};
  Place place = ReadPlaceAt(source, record, columns);
  ConvertToWgs84(place, datum);
  return MapRecordOf(place, record);
}

MapRecords ReadMapRecords(const MemoryRecordSource& source, const PlaceColumns& columns,
                          Datum datum) {
  MapRecords records;
  if (!CanPlaceRecords(source, columns)) return records;
  const int count = source.RecordCount();
  std::vector<MapPoint> points;
  points.reserve(static_cast<std::size_t>(count));
  // One view and one Place are reused for the whole pass.
  RecordAt view(source, 0);
  PlaceColumns placeOnly = columns;
  placeOnly.description.emplace();  // the map shows no description
  Place place;
  for (int record = 0; record < count; ++record) {
    view.MoveTo(record);
    ReadPlaceInto(place, view, record, 0, placeOnly);
    ConvertToWgs84(place, datum);
    MapRecord read = MapRecordOf(place, record);
    if (read.point) {
      points.push_back(std::move(*read.point));
    } else {
      // The loop runs upwards, which gives the ascending order that MapBinding's binary searches
      // need.
      records.problems.push_back(record);
    }
  }
  // Projected here, so that records read away from the window's thread reach it ready to draw.
  records.points.Assign(std::move(points));
  return records;
}

}  // namespace merrowin::ui
