/*
 * Each read asks Take whether its bytes are there and moves pos_ only afterwards, so a failed read
 * leaves the offset where it began. Integers and doubles are put together by shifts, byte by byte,
 * so the result depends on neither the byte order nor the alignment rules of the machine.
 */
#include "source/ByteReader.h"

#include <bit>

namespace merrowin::detail {

// Only checks and never advances: the caller moves pos_ once it has its bytes.
bool ByteReader::Take(std::size_t count) {
  // Compare against what is left so the test itself cannot overflow.
  if (!ok_ || count > bytes_.size() - pos_) {
    ok_ = false;
    return false;
  }
  return true;
}

std::uint8_t ByteReader::U8() {
  if (!Take(1)) return 0;
  return std::to_integer<std::uint8_t>(bytes_[pos_++]);
}

std::uint16_t ByteReader::U16Le() {
  if (!Take(2)) return 0;
  const auto low = std::to_integer<std::uint16_t>(bytes_[pos_]);
  const auto high = std::to_integer<std::uint16_t>(bytes_[pos_ + 1]);
  pos_ += 2;
  return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t ByteReader::U32Le() {
  if (!Take(4)) return 0;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::to_integer<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
  }
  pos_ += 4;
  return value;
}

double ByteReader::F64Le() {
  if (!Take(8)) return 0;
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    bits |= std::to_integer<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
  }
  pos_ += 8;
  return std::bit_cast<double>(bits);
}

std::span<const std::byte> ByteReader::Bytes(std::size_t count) {
  if (!Take(count)) return {};
  const auto part = bytes_.subspan(pos_, count);
  pos_ += count;
  return part;
}

void ByteReader::Skip(std::size_t count) {
  if (Take(count)) pos_ += count;
}

ByteReader ByteReader::Sub(std::size_t count) {
  // Must be taken before Bytes moves pos_, so that the sub-reader counts from its own first byte.
  const std::size_t start = Offset();
  const auto part = Bytes(count);
  ByteReader sub(part, start);
  // Without this, an empty sub-reader would look like one read to its end. A later failure inside
  // the sub-reader does not come back to this one.
  if (!ok_) sub.ok_ = false;
  return sub;
}

}  // namespace merrowin::detail
