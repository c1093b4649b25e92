#pragma once

#include <cstdint>
#include <span>

#include "source/Progress.h"
#include "source/Table.h"
#include "source/xls/Globals.h"

namespace merrowin::detail {

// Hands the non-empty cells of the worksheet whose BOF record starts at `offset` to `table`,
// in record order (a later record for the same cell comes later). Throws Damaged, also when
// the worksheet ends before its EOF record. `progress` hears the bytes read from `offset` on.
void ReadSheetCells(std::span<const std::byte> stream, std::uint32_t offset,
                    const WorkbookGlobals& globals, TableBuilder& table, Progress* progress);

}  // namespace merrowin::detail
