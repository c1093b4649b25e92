#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/CoordinateText.h"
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
// (the header is row 1), its name, and what is wrong.
struct RecordProblem {
  int row = 0;
  std::string name;
  std::vector<CoordinateProblem> problems;
  friend bool operator==(const RecordProblem&, const RecordProblem&) = default;
};

// The text of a coordinate cell as the user sees it; asked for only when there is a problem.
using CoordinateCellText = std::function<std::string(CoordinateAxis)>;

// A coordinate cell as the check reads it: empty, no coordinate, or a value in degrees.
struct CoordinateReading {
  bool empty = false;
  std::optional<double> degrees;
  // For a text that reads as a coordinate: its decimal degrees as the document gets them.
  std::optional<std::string> decimal;
};

// Reads one coordinate cell of column `axis`: number and amount cells by their value, text cells
// as ReadCoordinateText reads them (blanks alone are empty), any other kind as no coordinate.
CoordinateReading ReadCoordinateCell(const Value& value, CoordinateAxis axis);

// What is wrong with one record's longitude and latitude: nothing when both read as
// coordinates within −180…180 and −90…90. Otherwise one problem for each column at fault, or a
// single Swapped when the pair fits only the other way round.
std::vector<CoordinateProblem> CheckCoordinates(const Value& longitude, const Value& latitude,
                                                const CoordinateCellText& cellText);

// CheckCoordinates over cells already read by ReadCoordinateCell, so none is read twice.
std::vector<CoordinateProblem> CheckReadCoordinates(const Value& longitude,
                                                    const CoordinateReading& readLongitude,
                                                    const Value& latitude,
                                                    const CoordinateReading& readLatitude,
                                                    const CoordinateCellText& cellText);

}  // namespace merrowin
