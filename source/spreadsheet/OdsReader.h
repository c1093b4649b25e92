#pragma once

#include "source/Progress.h"
#include "source/package/ZipPackage.h"
#include "source/spreadsheet/SheetSearch.h"

namespace merrowin::detail {

// Whether the package says it is an OpenDocument spreadsheet (by its mimetype member).
bool IsOdsPackage(const ZipPackage& package);

// Whether the package's manifest says its parts are encrypted.
bool IsEncryptedOds(const ZipPackage& package);

// Reads the table named sheet1 of an OpenDocument spreadsheet. Throws Damaged. `progress`
// hears the bytes of the content part read.
SheetSearch ReadOds(const ZipPackage& package, Progress* progress = nullptr);

}  // namespace merrowin::detail
