#pragma once

#include <string>
#include <vector>

#include "conversion/Place.h"
#include "source/Table.h"
#include "source/Value.h"

namespace merrowin {

// A column as the guess sees it: its header text and its first cells.
struct ColumnSample {
  std::string header;
  std::vector<Value> values;
};

// Where a sheet's places are, as its header and cells suggest.
struct ColumnGuess {
  PlaceColumns columns;  // today's first three columns unless `guessed`
  bool guessed = false;
  // For a guess, one line saying which columns are read ("columns guessed from the header:
  // name 名称, longitude 经度, latitude 纬度"); empty otherwise.
  std::string explanation;
};

// The place columns of a sheet whose 2nd or 3rd column does not hold coordinates (fewer than
// half of its filled cells read as one, or it is missing) and whose header names a longitude
// and a latitude column (经度/纬度, 东经/北纬, lon/lng/long/longitude, lat/latitude, x/y, in any
// letter case, a unit in brackets allowed) or else one column holding both (坐标, 经纬度,
// coordinates, lnglat, latlng, lonlat). The combined column's order is the header's when it
// says (lnglat, latlng, lonlat, latlon), else latlon only when no sampled pair reads as
// lonlat but one reads as latlon, else lonlat. The name column is then the first whose header
// is or contains 名称/名字/地名/站名/name/title, else the first column of texts, else the
// first. Any other sheet keeps today's columns.
ColumnGuess GuessPlaceColumns(const std::vector<ColumnSample>& columns);

// GuessPlaceColumns over the table's field names and its first records.
ColumnGuess GuessPlaceColumns(const Table& table);

}  // namespace merrowin
