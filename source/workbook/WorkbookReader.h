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

}  // namespace merrowin::detail
