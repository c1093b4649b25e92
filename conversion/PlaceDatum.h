#pragma once

#include <cstdint>

#include "conversion/Datum.h"
#include "conversion/Place.h"

namespace merrowin {

// How far a conversion moved its points onto WGS-84.
struct DatumShifts {
  std::uint64_t points = 0;  // the points moved
  double largestMetres = 0;  // the farthest any of them moved

  friend bool operator==(const DatumShifts&, const DatumShifts&) = default;
};

// Moves the place's point from `datum` onto the WGS-84 that KML wants, after its typed forms
// are read: its degrees, and its document text by the typed coordinates' decimal rules (at
// most 8 decimals, trailing zeros dropped). A point that stays where it is (on WGS-84 already,
// outside the region the formulas shift, or with a coordinate problem, as such a record is
// written as it is) keeps its document text exactly; the description always keeps the cells
// as typed. A moved point is counted in `shifts` when one is given.
void ConvertToWgs84(Place& place, Datum datum, DatumShifts* shifts = nullptr);

}  // namespace merrowin
