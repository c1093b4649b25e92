// Feeds arbitrary bytes to the record parser as the workbook stream of an OLE2 file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "source/Failure.h"
#include "source/workbook/WorkbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  merrowin::MemoryRecordSource source("mainCore");
  try {
    merrowin::detail::OpenWorkbookStream(source, std::as_bytes(std::span(data, size)), "fuzz.xls");
    // Values must also turn into text; a sparse sheet can span 65,535 × 256 cells, so only
    // the first records are read, or a run would take seconds.
    for (int record = 0; record < std::min(source.RecordCount(), 50); ++record) {
      for (int field = 0; field < source.FieldCount(); ++field) source.CellText(record, field);
    }
  } catch (const merrowin::Failure&) {
  }
  return 0;
}
