#pragma once

#include "conversion/ConversionCommand.h"
#include "source/MemoryRecordSource.h"

namespace merrowin::ui {

// Before a conversion whose file would take more than a gigabyte, asks whether to write it,
// giving the estimate ("生成的文件约 15.6 GB，确定要转换吗？"); true when it may go on: the
// estimate is smaller, nothing is open to convert, or OK is chosen.
bool ConfirmLargeOutput(const ConversionOptions& options, const MemoryRecordSource& source);

}  // namespace merrowin::ui
