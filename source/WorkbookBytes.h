#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "source/Table.h"

namespace merrowin::detail {

// ReadWorkbook on the bytes of a workbook file already read; `path` only names it in failures.
// The fuzzing harness and the tests come through here.
Table ReadWorkbookBytes(std::span<const std::byte> file, const std::string& path);

}  // namespace merrowin::detail
