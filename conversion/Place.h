#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/CoordinateCheck.h"
#include "source/RecordSource.h"

namespace merrowin {

// The order of the two numbers in one cell that holds both coordinates.
enum class CoordinateOrder { LonLat, LatLon };

// Which columns give a place its name, longitude and latitude, and its description.
struct PlaceColumns {
  int name = 0;
  int longitude = 1;
  int latitude = 2;
  // One column holding both coordinates ("116.39,39.91") in `order`; longitude and latitude
  // are then not read.
  std::optional<int> coordinates = std::nullopt;
  CoordinateOrder order = CoordinateOrder::LonLat;
  // The description's columns in this order; none: the first `fieldCount` columns.
  std::optional<std::vector<int>> description = std::nullopt;

  friend bool operator==(const PlaceColumns&, const PlaceColumns&) = default;
};

// One coordinate cell as read once.
struct PlaceCoordinate {
  // The degrees, when the cell is a number, an amount or a text that reads as a coordinate of
  // its column; none when it is empty or no coordinate.
  std::optional<double> degrees;
  // What the document gets, not yet escaped: decimal degrees for a text that reads as a
  // coordinate, otherwise the cell's text with "." as decimal separator.
  std::string documentText;
};

// One column of the description table: its name and the record's text in it.
struct DescriptionField {
  std::string name;
  std::string text;
};

// A record as every placemark form and the check see it, read once.
struct Place {
  int row = 0;  // as the spreadsheet numbers it: the header is row 1
  std::string name;
  PlaceCoordinate longitude;
  PlaceCoordinate latitude;
  std::vector<CoordinateProblem> problems;  // empty when the point lands where meant
  std::vector<DescriptionField> description;
};

// Reads the source's current record, which is record `record` counted from 0, with the
// first `fieldCount` fields for its description (none when ≤ 0) unless `columns` lists them. Fields are read in the order
// the output's failures follow: the description's names and texts, the longitude, the
// latitude, then the name; a field beyond the source's fails like the source.
Place ReadPlace(const RecordSource& source, int record, std::int32_t fieldCount,
                const PlaceColumns& columns = {});

// ReadPlace into `place`, reusing its storage: a conversion reads every record into one Place.
// When it fails, `place` holds part of the record.
void ReadPlaceInto(Place& place, const RecordSource& source, int record,
                   std::int32_t fieldCount, const PlaceColumns& columns = {});

// The text of field `field` of the current record with "." as decimal separator for numbers
// and amounts, as coordinates are written and quoted whatever the locale; texts as typed.
std::string CoordinateFieldText(const RecordSource& source, int field);

// The place's problems as a record to report; nothing when it has none.
std::optional<RecordProblem> ProblemOf(const Place& place);

}  // namespace merrowin
