#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/Place.h"
#include "source/Failure.h"

namespace merrowin {

// A column the user named that the sheet does not have; the message names those it has.
class ColumnNotFound : public Failure {
 public:
  // "Column "X" not found; the columns are: A, B".
  ColumnNotFound(const std::string& wanted, const std::vector<std::string>& columns);
};

// The column (from 0) that `wanted` names among `columns` (the field names): a header text,
// matched exactly, else ignoring letter case and blanks, or a 1-based number. Throws
// ColumnNotFound.
int ResolveColumn(std::string_view wanted, const std::vector<std::string>& columns);

// The columns a user chose by header text or number; whatever is not chosen stays as today.
struct PlaceColumnChoice {
  std::optional<std::string> name;
  std::optional<std::string> longitude;
  std::optional<std::string> latitude;
  std::optional<std::string> coordinates;  // one column holding both
  CoordinateOrder order = CoordinateOrder::LonLat;
  std::optional<std::vector<std::string>> description;

  // Whether any column of a place (not its description) is chosen: then none is guessed.
  bool ChoosesPlaceColumns() const { return name || longitude || latitude || coordinates; }
};

// `choice` over a sheet with the field names `columns`: the first three columns for name,
// longitude and latitude where nothing else is chosen. Throws ColumnNotFound.
PlaceColumns ResolvePlaceColumns(const PlaceColumnChoice& choice,
                                 const std::vector<std::string>& columns,
                                 PlaceColumns columnsSoFar = {});

}  // namespace merrowin
