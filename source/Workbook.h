#pragma once

#include <string>

#include "source/MemoryRecordSource.h"
#include "source/Table.h"

namespace merrowin {

// Reads the worksheet named sheet1 (any letter case) of a workbook (.xls, .xlsx, .xlsm or
// .ods, known by its content, not its name): the first row of its table gives the field
// names, every later row a record. Fails with a Failure
// naming the file that tells why. The file is only read.
Table ReadWorkbook(const std::string& path);

// Opens the workbook's table into `source`. Whatever was open is closed first; on failure the
// source stays closed.
void OpenWorkbook(MemoryRecordSource& source, const std::string& path);

}  // namespace merrowin
