#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace merrowin::detail {

// A bounds-checked little-endian cursor over bytes. Failure is sticky: once a read does not
// fit, it and every later read return 0 (or an empty span) and the offset stays where the
// first failing read began, which is the offset to report.
class ByteReader {
 public:
  // Reads `bytes`; `baseOffset` is where they start in the enclosing stream.
  explicit ByteReader(std::span<const std::byte> bytes = {}, std::size_t baseOffset = 0)
      : bytes_(bytes), base_(baseOffset) {}

  // One unsigned byte.
  std::uint8_t U8();
  // An unsigned 16-bit little-endian integer.
  std::uint16_t U16Le();
  // An unsigned 32-bit little-endian integer.
  std::uint32_t U32Le();
  // An IEEE double stored little-endian.
  double F64Le();
  // The next `count` bytes.
  std::span<const std::byte> Bytes(std::size_t count);
  // Passes over `count` bytes.
  void Skip(std::size_t count);
  // A reader over the next `count` bytes, which this reader passes over.
  ByteReader Sub(std::size_t count);

  // Position in the enclosing stream (the first failing read's, after a failure).
  std::size_t Offset() const { return base_ + pos_; }
  // Bytes left to read; 0 after a failure.
  std::size_t Remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
  // True while every read so far fitted.
  bool Ok() const { return ok_; }
  // True when every byte has been read without failure.
  bool AtEnd() const { return ok_ && pos_ == bytes_.size(); }

 private:
  bool Take(std::size_t count);

  std::span<const std::byte> bytes_;
  std::size_t base_ = 0;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace merrowin::detail
