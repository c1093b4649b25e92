#pragma once

#include <string>
#include <vector>

#include "source/MemoryRecordSource.h"
#include "source/Progress.h"
#include "source/Table.h"

namespace merrowin {

// Reads the worksheet named sheet1 (any letter case) of a workbook (.xls, .xlsx, .xlsm or
// .ods, known by its content, not its name): the first row of its table gives the field
// names, every later row a record. Fails with a WorkbookFailure naming the file that tells
// why. The file is only read. `progress`, when given, hears how many bytes of the sheet are read.
Table ReadWorkbook(const std::string& path, Progress* progress = nullptr);

// The names of a workbook's worksheets (not its chart, dialog or macro sheets), in workbook
// order. Fails as ReadWorkbook does when the file is no workbook it reads.
std::vector<std::string> ListWorksheets(const std::string& path);

// Opens the workbook's table into `source`. Whatever was open is closed first; on failure the
// source stays closed.
void OpenWorkbook(MemoryRecordSource& source, const std::string& path,
                  Progress* progress = nullptr);

}  // namespace merrowin
