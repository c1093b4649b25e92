// Feeds arbitrary bytes to the workbook reader: as an .xls file on disk, or (built with
// MERROWIN_FUZZ_STREAM) as the workbook stream inside one, to reach the record parser
// without first getting through the OLE2 container.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "source/WorkbookBytes.h"
#include "source/xls/XlsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  merrowin::MemoryRecordSource source("mainCore");
  const auto bytes = std::as_bytes(std::span(data, size));
  try {
#ifdef MERROWIN_FUZZ_STREAM
    source.Open(merrowin::detail::ReadBiffStream(bytes, "fuzz.xls"));
#else
    source.Open(merrowin::detail::ReadWorkbookBytes(bytes, "fuzz.xls"));
#endif
    // Values must also turn into text; a sparse sheet can span 65,535 × 256 cells, so only
    // the first records are read, or a run would take seconds.
    for (int record = 0; record < std::min(source.RecordCount(), 50); ++record) {
      for (int field = 0; field < source.FieldCount(); ++field) source.CellText(record, field);
    }
  } catch (const merrowin::Failure&) {
  }
  return 0;
}
