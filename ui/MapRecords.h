#pragma once

#include <optional>
#include <vector>

#include "conversion/Datum.h"
#include "conversion/Place.h"
#include "source/LocaleFormats.h"
#include "source/MemoryRecordSource.h"
#include "ui/map/MapPointSet.h"

namespace merrowin::ui {

// What the map makes of one record, read through the same Place the conversion writes from.
struct MapRecord {
  // Where the record lands, when its coordinates have no problem.
  std::optional<MapPoint> point;
  // True when a coordinate problem keeps the record off the map.
  bool problem = false;
};

// Every record of a source as the map shows it.
struct MapRecords {
  MapPointSet points;
  std::vector<int> problems;  // ascending record numbers
};

// Every record of a sheet as the map shows it, read away from the window's thread, with what
// they were read for: they stand for the sheet only while the map shows the same.
struct MapRecordsRead {
  MapRecords records;
  PlaceColumns columns;
  Datum datum = Datum::Wgs84;
  LocaleFormats formats;
};

// Reads record `record` (a pending edit as it stands) without moving the source's cursor, its
// point moved from `datum` onto WGS-84 as the conversion moves it. Nothing when the records
// cannot be placed (a sheet without the place's columns fails as a whole when converted) or
// `record` is none of them.
MapRecord ReadMapRecord(const MemoryRecordSource& source, int record, const PlaceColumns& columns,
                        Datum datum);

// Reads every record of the source as ReadMapRecord does; empty when they cannot be placed.
MapRecords ReadMapRecords(const MemoryRecordSource& source, const PlaceColumns& columns,
                          Datum datum);

}  // namespace merrowin::ui
