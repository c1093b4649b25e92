#pragma once

#include "source/Progress.h"
#include "source/package/ZipPackage.h"
#include "source/spreadsheet/SheetSearch.h"

namespace merrowin::detail {

// Reads the worksheet named sheet1 of an .xlsx or .xlsm package whose workbook part is
// `workbookPart` (see FindWorkbookPart). Throws Damaged. `progress` hears the bytes of the
// worksheet part read.
SheetSearch ReadXlsx(const ZipPackage& package, const std::string& workbookPart,
                     Progress* progress = nullptr);

}  // namespace merrowin::detail
