#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "source/Table.h"

namespace merrowin::detail {

// ReadWorkbook on the bytes of a workbook file already read; `path` only names it in failures.
// The fuzzing harness and the tests come through here.
Table ReadWorkbookBytes(std::span<const std::byte> file, const std::string& path);

// Like ReadWorkbookBytes, on the Workbook or Book stream itself, past the OLE2 container:
// lets a fuzzer reach the record parser without first getting through the container.
Table ReadBiffStream(std::span<const std::byte> stream, const std::string& path);

}  // namespace merrowin::detail
