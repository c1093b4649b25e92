/*
 * Decodes BIFF records and the strings inside them, hiding the CONTINUE records that split long
 * bodies. RecordStream steps from record to record and leaves in each Record a reader placed just
 * after the body; ContinuedReader starts from body and rest and crosses into continuations as data
 * runs out. Its failures are sticky: later reads give zero or add nothing, so a caller may read
 * several fields and check Ok once.
 */
#include "source/xls/BiffStream.h"

#include <algorithm>

#include "source/Platform.h"

namespace merrowin::detail {

void RecordStream::Seek(std::size_t offset) {
  if (offset >= stream_.size()) {
    throw Damaged{"a worksheet starts outside the workbook stream", offset};
  }
  reader_ = ByteReader(stream_.subspan(offset), offset);
}

// When this returns false, `record` may hold a CONTINUE that was passed over, so its fields are
// meaningful only after true.
bool RecordStream::Next(Record& record) {
  do {
    if (reader_.Remaining() == 0) return false;
    record.offset = reader_.Offset();
    record.type = reader_.U16Le();
    const std::uint16_t length = reader_.U16Le();
    record.body = reader_.Sub(length);
    if (!reader_.Ok()) throw Damaged{"a record runs past the end of the stream", record.offset};
  } while (record.type == rec::Continue);
  record.rest = reader_;
  return true;
}

void ContinuedReader::Fail() {
  if (ok_) failOffset_ = part_.Offset();
  ok_ = false;
}

// Moves into the next CONTINUE record when the current part is used up.
bool ContinuedReader::EnsureData() {
  if (!ok_) return false;
  while (part_.Remaining() == 0) {
    // Works on a copy, so an absent or incomplete continuation leaves both readers as they were.
    // The loop passes over empty CONTINUE records. Returning false does not mark a failure: AtEnd
    // merely asks, while the reading methods call Fail themselves.
    ByteReader peek = rest_;
    if (peek.U16Le() != rec::Continue) return false;
    const std::uint16_t length = peek.U16Le();
    ByteReader next = peek.Sub(length);
    if (!peek.Ok()) return false;
    part_ = next;
    rest_ = peek;
  }
  return true;
}

// May step into the next CONTINUE record. It is false after a failure too, so a loop on it must
// also check Ok.
bool ContinuedReader::AtEnd() { return ok_ && !EnsureData(); }

std::uint8_t ContinuedReader::U8() {
  if (!EnsureData()) {
    Fail();
    return 0;
  }
  return part_.U8();
}

std::uint16_t ContinuedReader::U16Le() {
  const std::uint16_t low = U8();
  const std::uint16_t high = U8();
  return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t ContinuedReader::U32Le() {
  const std::uint32_t low = U16Le();
  const std::uint32_t high = U16Le();
  return low | (high << 16);
}

void ContinuedReader::Skip(std::size_t count) {
  if (!ok_) return;
  while (count > 0) {
    if (!EnsureData()) return Fail();
    const std::size_t step = std::min(count, part_.Remaining());
    part_.Skip(step);
    count -= step;
  }
}

void ContinuedReader::Characters(std::size_t count, bool wide, std::u16string& out) {
  if (!ok_) return;
  while (count > 0) {
    // Tested before EnsureData, which would cross the boundary silently and leave the option byte
    // to be read as a character. This also covers text whose header ends exactly at the boundary.
    if (part_.Remaining() == 0) {
      if (!EnsureData()) return Fail();
      // Characters that go on in a CONTINUE record restart with their own option byte.
      wide = (part_.U8() & 0x01) != 0;
    }
    // With 5 wide characters wanted and 6 bytes left, 3 fit and 2 are taken from the continuation.
    // With 7 bytes left, 3 fit and the odd byte makes the next round fail.
    const std::size_t fit = std::min(count, wide ? part_.Remaining() / 2 : part_.Remaining());
    if (fit == 0) return Fail();  // half a 16-bit character before the boundary
    for (std::size_t i = 0; i < fit; ++i) {
      out.push_back(static_cast<char16_t>(wide ? part_.U16Le() : part_.U8()));
    }
    count -= fit;
  }
}

void ContinuedReader::RawBytes(std::size_t count, std::string& out) {
  if (!ok_) return;
  while (count > 0) {
    if (!EnsureData()) return Fail();
    const std::size_t step = std::min(count, part_.Remaining());
    for (const std::byte b : part_.Bytes(step)) out.push_back(static_cast<char>(b));
    count -= step;
  }
}

std::string ReadText(ContinuedReader& reader, int countBytes, const TextEncoding& encoding) {
  // A read that fails shows only in reader.Ok(); the text returned may then be partial.
  const std::size_t count = countBytes == 1 ? reader.U8() : reader.U16Le();
  if (!encoding.biff8) {
    std::string raw;
    reader.RawBytes(count, raw);
    return CodePageToUtf8(std::as_bytes(std::span(raw)), encoding.codePage);
  }
  const std::uint8_t options = reader.U8();
  // Both counts precede the characters, but the blocks they measure follow them. With a two-byte
  // count, a 3-character 8-bit string with 2 runs takes 2 + 1 + 2 + 3 + 8 = 16 bytes; leaving some
  // unread would misplace the next string.
  const std::uint16_t runs = (options & 0x08) != 0 ? reader.U16Le() : 0;
  const std::uint32_t phonetic = (options & 0x04) != 0 ? reader.U32Le() : 0;
  std::u16string units;
  reader.Characters(count, (options & 0x01) != 0, units);
  // Formatting runs (4 bytes each) and the phonetic block may straddle boundaries too.
  reader.Skip(std::size_t{runs} * 4);
  reader.Skip(phonetic);
  return Utf16ToUtf8(units);
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  auto append = [&out](char32_t c) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
      append(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      append(0xFFFD);
    } else {
      append(unit);
    }
  }
  return out;
}

}  // namespace merrowin::detail
