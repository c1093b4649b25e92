#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "source/MemoryRecordSource.h"

namespace merrowin::detail {

// OpenWorkbook on the bytes of a file already read; `path` only names it in failures.
// OpenWorkbook and the fuzzing harness both come through here.
void OpenWorkbookBytes(MemoryRecordSource& source, std::span<const std::byte> file,
                       const std::string& path);

// Like OpenWorkbookBytes, on the Workbook or Book stream itself, past the OLE2 container:
// lets a fuzzer reach the record parser without first getting through the container.
void OpenWorkbookStream(MemoryRecordSource& source, std::span<const std::byte> stream,
                        const std::string& path);

}  // namespace merrowin::detail
