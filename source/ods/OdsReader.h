#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "source/Progress.h"
#include "source/SheetSearch.h"
#include "source/package/ZipPackage.h"

namespace merrowin::detail {

// Whether the package says it is an OpenDocument spreadsheet (by its mimetype member).
bool IsOdsPackage(const ZipPackage& package);

// Whether the package's manifest says its parts are encrypted.
bool IsEncryptedOds(const ZipPackage& package);

// Reads the first table that is surely the chosen one (IsSurelyChosenSheet) of an OpenDocument
// spreadsheet, in one pass over its content. `progress`, when given, hears how many bytes of
// the content part are read; with `recordLimit`, reading stops after that many records.
// Throws Damaged.
SheetSearch ReadOds(const ZipPackage& package, Progress* progress = nullptr,
                    const SheetChoice& choice = {}, std::optional<std::uint32_t> recordLimit = {});

// The names of the spreadsheet's tables, in document order. Throws Damaged.
std::vector<std::string> ListOdsWorksheets(const ZipPackage& package);

}  // namespace merrowin::detail
