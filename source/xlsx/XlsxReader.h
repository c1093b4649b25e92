#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "source/Progress.h"
#include "source/SheetSearch.h"
#include "source/package/ZipPackage.h"

namespace merrowin::detail {

// Reads the chosen worksheet of an .xlsx or .xlsm package whose workbook part is
// `workbookPart` (see FindWorkbookPart). `progress`, when given, hears how many bytes of the
// worksheet's part are read; with `recordLimit`, reading stops after that many records.
// Throws Damaged.
SheetSearch ReadXlsx(const ZipPackage& package, const std::string& workbookPart,
                     Progress* progress = nullptr, const SheetChoice& choice = {},
                     std::optional<std::uint32_t> recordLimit = {});

// The names of the worksheets that the workbook part `workbookPart` lists, in workbook order.
// Throws Damaged.
std::vector<std::string> ListXlsxWorksheets(const ZipPackage& package,
                                            const std::string& workbookPart);

}  // namespace merrowin::detail
