#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "source/Value.h"
#include "source/workbook/Globals.h"

namespace merrowin::detail {

// One non-empty cell of a worksheet.
struct SparseCell {
  std::uint16_t row = 0;
  std::uint16_t column = 0;
  Value value;
};

// The non-empty cells of the worksheet whose BOF record starts at `offset`, in record
// order (a later record for the same cell comes later). Throws Damaged.
std::vector<SparseCell> ReadSheetCells(std::span<const std::byte> stream, std::uint32_t offset,
                                       const WorkbookGlobals& globals);

}  // namespace merrowin::detail
