// Feeds arbitrary bytes to the record parser as the workbook stream of an OLE2 file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "source/Failure.h"
#include "source/workbook/WorkbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  merrowin::MemoryRecordSource source("mainCore");
  try {
    merrowin::detail::OpenWorkbookStream(source, std::as_bytes(std::span(data, size)), "fuzz.xls");
    for (int record = 0; record < source.RecordCount(); ++record) {
      for (int field = 0; field < source.FieldCount(); ++field) source.CellText(record, field);
    }
  } catch (const merrowin::Failure&) {
  }
  return 0;
}
