#pragma once

#include <string>

#include "source/MemoryRecordSource.h"

namespace merrowin {

// Opens the worksheet named sheet1 (any letter case) of an Excel 97–2003 workbook into
// `source`: the first row of its table gives the field names, every later row a record.
// Whatever was open is closed first; on failure the source stays closed and a Failure
// naming the file tells why. The file is only read.
void OpenWorkbook(MemoryRecordSource& source, const std::string& path);

}  // namespace merrowin
