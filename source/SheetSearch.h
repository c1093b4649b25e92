#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source/SheetChoice.h"
#include "source/Table.h"

namespace merrowin::detail {

// What a reader found in a workbook: the table of the chosen worksheet, or, when it found none,
// the names of all its worksheets in workbook order.
struct SheetSearch {
  std::optional<Table> table;
  std::vector<std::string> worksheets;
};

// Whether a worksheet of this name is the one read: sheet1, ignoring letter case.
bool IsSheet1(std::string_view name);

// The most rows and columns a worksheet has; a cell beyond them is damage.
inline constexpr std::uint32_t kSheetRows = 1'048'576, kSheetColumns = 16'384;

}  // namespace merrowin::detail
