// Feeds arbitrary bytes to the .xlsx reader as a whole file or (built with MERROWIN_FUZZ_ODS)
// to the .ods reader, past the check of what kind of package it is, so that a mutated
// content type or mimetype does not turn the input away before the reader sees it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "source/Damaged.h"
#include "source/MemoryRecordSource.h"
#include "source/ods/OdsReader.h"
#include "source/package/ZipPackage.h"
#include "source/xlsx/XlsxReader.h"
#include "source/xlsx/XlsxWorkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin::detail;
  const std::unique_ptr<ZipPackage> package =
      ZipPackage::Open(std::as_bytes(std::span(data, size)));
  if (!package) return 0;
  try {
#ifdef MERROWIN_FUZZ_ODS
    IsEncryptedOds(*package);
    SheetSearch search = ReadOds(*package);
#else
    const std::optional<std::string> workbook = FindWorkbookPart(*package);
    if (!workbook) return 0;
    SheetSearch search = ReadXlsx(*package, *workbook);
#endif
    if (!search.table) return 0;
    merrowin::MemoryRecordSource source("mainCore");
    source.Open(std::move(*search.table));
    // Values must also turn into text; only the first records, as a sheet can be large.
    for (int record = 0; record < std::min(source.RecordCount(), 50); ++record) {
      for (int field = 0; field < source.FieldCount(); ++field) source.CellText(record, field);
    }
  } catch (const Damaged&) {
  }
  return 0;
}
