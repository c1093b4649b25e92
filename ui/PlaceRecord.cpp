/*
 * Checks that a source is open and wide enough for places, and reads one record's place;
 * CanPlaceRecords must hold before ReadPlaceAt.
 */
#include "ui/PlaceRecord.h"

#include <algorithm>

namespace merrowin::ui {

bool CanPlaceRecords(const MemoryRecordSource& source, const PlaceColumns& columns) {
  // Columns count from 0: with name 0, longitude 3 and latitude 2, at least 4 fields are needed.
  const int last = columns.coordinates
                       ? std::max(columns.name, *columns.coordinates)
                       : std::max({columns.name, columns.longitude, columns.latitude});
  return source.IsOpen() && source.FieldCount() > last;
}

Place ReadPlaceAt(const MemoryRecordSource& source, int record, const PlaceColumns& columns) {
  PlaceColumns placeOnly = columns;
  placeOnly.description.emplace();  // the description is not looked at
  return ReadPlace(RecordAt(source, record), record, 0, placeOnly);
}

}  // namespace merrowin::ui
