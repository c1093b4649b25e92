#pragma once

#include <cstdint>

namespace merrowin {

// What the cells of some fields hold over all records, in sum: enough for a quick guess at the
// size of what is made of them, without reading every cell as text.
struct FieldSizes {
  std::uint64_t textBytes = 0;   // their texts in UTF-8, a text counted for every cell showing it
  std::uint64_t textUnits = 0;   // about the same texts in UTF-16 code units
  std::uint64_t otherCells = 0;  // cells of numbers, amounts, dates and booleans
};

}  // namespace merrowin
