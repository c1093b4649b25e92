#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source/xls/BiffStream.h"
#include "source/NumberFormat.h"

namespace merrowin::detail {

// A worksheet as the workbook lists it.
struct SheetEntry {
  std::string name;
  std::uint32_t offset = 0;  // of its BOF record in the stream
};

// Whether the stream is a workbook the reader can go on with.
enum class GlobalsStatus { Ok, NotWorkbook, Encrypted };

// What the workbook globals say about everything that follows.
struct WorkbookGlobals {
  GlobalsStatus status = GlobalsStatus::NotWorkbook;
  TextEncoding encoding;
  double dateOffset = 0;               // 1462 in the 1904 date system
  std::vector<NumberKind> xfKinds;     // kind of numbers shown through each XF
  std::vector<SheetEntry> worksheets;  // worksheets only, in workbook order
  std::vector<std::string> sharedStrings;
};

// Reads the globals substream from the start of the stream. Throws Damaged when a record
// it needs cannot be read.
WorkbookGlobals ReadGlobals(std::span<const std::byte> stream);

// Reads the shared-string table record (with its continuations) into `strings`.
void ReadSharedStrings(const Record& record, std::size_t streamSize,
                       std::vector<std::string>& strings);

}  // namespace merrowin::detail
