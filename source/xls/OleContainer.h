#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// The OLE2 compound file around an .xls workbook's stream, read through libgsf.
namespace merrowin::detail {

// What the OLE2 container gave.
enum class ContainerStatus {
  Ok,            // `bytes` holds the stream
  NotOle2,       // the file is no OLE2 compound file
  NoBiffStream,  // an OLE2 file without a Workbook or Book stream
  Encrypted,     // an encrypted .xlsx: EncryptionInfo and EncryptedPackage streams
  Unreadable,    // the stream is there but its sectors cannot be read
};

// The workbook stream of an OLE2 file.
struct ContainerStream {
  ContainerStatus status = ContainerStatus::NotOle2;
  std::vector<std::byte> bytes;
};

// Opens `file` as an OLE2 compound file and returns its `Workbook` (BIFF8) stream, or else
// its `Book` (BIFF5/7) stream.
ContainerStream ReadWorkbookStream(std::span<const std::byte> file);
// Like the above, from an open file of `size` bytes read where it lies; `path` names it.
ContainerStream ReadWorkbookStream(std::FILE* file, const std::string& path, std::uint64_t size);

}  // namespace merrowin::detail
