#pragma once

#include <cstdint>

#include "conversion/ConversionCommand.h"
#include "source/MemoryRecordSource.h"

namespace merrowin::ui {

// The size of file beyond which the window asks before writing: a gigabyte.
inline constexpr std::uint64_t kLargeOutputBytes = 1'000'000'000;

// Before a conversion whose file would take more than `askAbove` bytes, asks whether to write
// it, giving the estimate ("生成的文件约 15.6 GB，确定要转换吗？"); true when it may go on: the
// estimate is smaller, nothing is open to convert, or OK is chosen.
bool ConfirmLargeOutput(const ConversionOptions& options, const MemoryRecordSource& source,
                        std::uint64_t askAbove = kLargeOutputBytes);

}  // namespace merrowin::ui
