#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the reader takes from libgsf and GLib, kept behind plain functions so that either could
// be replaced without touching the record parser.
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

// Sets up libgsf and routes every message of it and of GLib to a handler of our own, so no
// library ever writes to the user's terminal. Called before any other use; safe to call again.
void InitialiseLibraries();

// Converts 8-bit text in the Windows code page `codePage` to UTF-8; bytes that do not
// decode become U+FFFD, and an unknown code page is read as 1252.
std::string CodePageToUtf8(std::span<const std::byte> text, std::uint16_t codePage);

// The Unicode case folding of UTF-8 text, for comparing names without regard to case.
std::string CaseFold(std::string_view utf8);

}  // namespace merrowin::detail
