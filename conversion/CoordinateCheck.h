#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/CoordinateText.h"
#include "source/RecordSource.h"
#include "source/Value.h"

namespace merrowin {

// What can be wrong with a record's coordinates.
enum class CoordinateProblemKind { Empty, NotCoordinate, OutOfRange, Swapped };

// One thing wrong with a record's coordinates.
struct CoordinateProblem {
  CoordinateProblemKind kind = CoordinateProblemKind::Empty;
  // The column at fault; a swapped pair concerns both columns and names the longitude.
  CoordinateAxis axis = CoordinateAxis::Longitude;
  // The cell's text without surrounding blanks, for NotCoordinate and OutOfRange.
  std::string text;
  friend bool operator==(const CoordinateProblem&, const CoordinateProblem&) = default;
};

// A record whose point would not land where meant: its row as the spreadsheet numbers it
// (the header is row 1), its first field as its name, and what is wrong.
struct RecordProblem {
  int row = 0;
  std::string name;
  std::vector<CoordinateProblem> problems;
  friend bool operator==(const RecordProblem&, const RecordProblem&) = default;
};

// The text of a coordinate cell as the user sees it; asked for only when there is a problem.
using CoordinateCellText = std::function<std::string(CoordinateAxis)>;

// What is wrong with one record's longitude and latitude: nothing when both read as
// coordinates within −180…180 and −90…90. Otherwise one problem for each column at fault, or a
// single Swapped when the pair fits only the other way round. Number and amount cells count by
// their value, text cells as ReadCoordinateText reads them, any other kind is no coordinate.
std::vector<CoordinateProblem> CheckCoordinates(const Value& longitude, const Value& latitude,
                                                const CoordinateCellText& cellText);

// The problems of the source's current record, which is record `record` counted from 0;
// nothing when its coordinates are fine. Fails like the source when it has fewer than three
// fields.
std::optional<RecordProblem> CheckCurrentRecord(const RecordSource& source, int record);

// The text the document gets for coordinate field `field` of the current record: decimal
// degrees when it is a text that reads as a coordinate, otherwise the field's coordinate text.
std::string CoordinateDocumentText(const RecordSource& source, int field, CoordinateAxis axis);

}  // namespace merrowin
