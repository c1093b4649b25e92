#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "source/Damaged.h"
#include "source/ByteReader.h"

namespace merrowin::detail {

// Record types the reader looks at.
namespace rec {
inline constexpr std::uint16_t Formula = 0x0006, Eof = 0x000A, DateMode = 0x0022, FilePass = 0x002F,
                               Continue = 0x003C, CodePage = 0x0042, BoundSheet = 0x0085,
                               MulRk = 0x00BD, MulBlank = 0x00BE, RString = 0x00D6, Xf = 0x00E0,
                               Sst = 0x00FC, LabelSst = 0x00FD, Blank = 0x0201, Number = 0x0203,
                               Label = 0x0204, BoolErr = 0x0205, String = 0x0207, Rk = 0x027E,
                               Format = 0x041E;
inline constexpr std::uint16_t Bof = 0x0809;  // BIFF5 and later
}  // namespace rec

// One record: its type, where its header starts, its body, and the stream after the body
// (where its CONTINUE records would follow).
struct Record {
  std::uint16_t type = 0;
  std::size_t offset = 0;
  ByteReader body;
  ByteReader rest;
};

// Walks the records of a BIFF stream. CONTINUE records belong to the record before them and
// are passed over here; a ContinuedReader reads through them.
class RecordStream {
 public:
  // Reads `stream` from its start.
  explicit RecordStream(std::span<const std::byte> stream) : stream_(stream), reader_(stream) {}

  // Moves to the record header at `offset`; throws Damaged when it lies outside the stream.
  void Seek(std::size_t offset);
  // The next record that is not a CONTINUE; false at a clean end of the stream. Throws
  // Damaged when a record runs past the end.
  bool Next(Record& record);

 private:
  std::span<const std::byte> stream_;
  ByteReader reader_;
};

// Reads one record's body and then its CONTINUE records as one sequence. Text characters split
// over a boundary restart with a fresh option byte, as the format has it.
class ContinuedReader {
 public:
  // Reads `record` and its continuations.
  explicit ContinuedReader(const Record& record) : part_(record.body), rest_(record.rest) {}

  // Fixed-size fields and skipped bytes, read byte-wise across record boundaries.
  std::uint8_t U8();
  std::uint16_t U16Le();
  std::uint32_t U32Le();
  void Skip(std::size_t count);
  // True when the record and all its continuations have been read.
  bool AtEnd();
  // True while every read so far fitted.
  bool Ok() const { return ok_; }
  // Where the first failing read began, or the current position.
  std::size_t Offset() const { return ok_ ? part_.Offset() : failOffset_; }

  // Reads `count` characters, 16-bit or (when `wide` is false) 8-bit, as UTF-16 code units.
  void Characters(std::size_t count, bool wide, std::u16string& out);
  // `count` raw bytes (8-bit text of older versions), across continuations.
  void RawBytes(std::size_t count, std::string& out);

 private:
  bool EnsureData();
  void Fail();

  ByteReader part_;
  ByteReader rest_;
  bool ok_ = true;
  std::size_t failOffset_ = 0;
};

// How strings are stored: BIFF8 as Unicode strings, BIFF5/7 as bytes in the code page.
struct TextEncoding {
  bool biff8 = true;
  std::uint16_t codePage = 1252;
};

// Reads a string whose character count takes `countBytes` (1 or 2) bytes, as UTF-8. BIFF8
// strings carry an option byte (and may carry rich-text runs and a phonetic block, passed over).
std::string ReadText(ContinuedReader& reader, int countBytes, const TextEncoding& encoding);

// UTF-16 code units as UTF-8; lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace merrowin::detail
