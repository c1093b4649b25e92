/*
 * Checks the bounds and failure rules of ByteReader on small buffers. A reader walks a buffer and
 * reports positions as a base offset plus the bytes consumed; one failed read leaves it failed for
 * good, with the offset where it stood. Sub() hands part of the buffer to a second reader whose
 * failure does not touch the parent.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "source/ByteReader.h"

namespace merrowin::detail {
namespace {

// std::byte takes no implicit int, so each value is cast; this keeps the tables below readable.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> out;
  for (const int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

TEST(ByteReader, ReadsLittleEndianFields) {
  const auto data = Bytes({0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  ByteReader reader(data, 100);
  EXPECT_EQ(reader.U8(), 0x01);
  EXPECT_EQ(reader.U16Le(), 0x1234);
  EXPECT_EQ(reader.U32Le(), 0x12345678u);
  EXPECT_EQ(reader.F64Le(), 1.0);
  EXPECT_TRUE(reader.AtEnd());
  // 1 + 2 + 4 + 8 = 15 bytes consumed, on top of the base of 100.
  EXPECT_EQ(reader.Offset(), 115u);
}

// Each row reads `before` bytes, then tries one read of `size` bytes from an 8-byte buffer.
TEST(ByteReader, ReadPastEndFailsAndKeepsOffset) {
  struct Row {
    const char* name;
    std::size_t before;
    std::size_t size;
    bool fits;
  };
  // In the huge-count row, 1 + SIZE_MAX wraps to 0, so a bounds check that adds position and size
  // would let it pass. Zero bytes at the very end still fit.
  const Row rows[] = {
      {"nothing left, zero bytes", 8, 0, true}, {"exactly to the end", 4, 4, true},
      {"one byte past the end", 5, 4, false},   {"far past the end", 0, 9, false},
      {"huge count", 1, SIZE_MAX, false},       {"one byte at the end", 7, 1, true},
  };
  const std::vector<std::byte> data(8, std::byte{0xAB});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ByteReader reader(data, 1000);
    reader.Skip(row.before);
    ASSERT_TRUE(reader.Ok());
    const auto part = reader.Bytes(row.size);
    EXPECT_EQ(reader.Ok(), row.fits);
    EXPECT_EQ(part.size(), row.fits ? row.size : 0u);
    EXPECT_EQ(reader.Offset(), 1000 + row.before + (row.fits ? row.size : 0));
    // After a failure nothing remains, even though unread bytes are left in the buffer.
    EXPECT_EQ(reader.Remaining(), row.fits ? 8 - row.before - row.size : 0u);
  }
}

TEST(ByteReader, FailureIsStickyAndReadsGiveZero) {
  // All bytes are 0xFF so that a read which wrongly went ahead would not give zero.
  const auto data = Bytes({0xFF, 0xFF, 0xFF});
  const std::array<std::pair<const char*, std::function<bool(ByteReader&)>>, 5> reads = {{
      {"U8", [](ByteReader& r) { return r.U8() == 0; }},
      {"U16Le", [](ByteReader& r) { return r.U16Le() == 0; }},
      {"U32Le", [](ByteReader& r) { return r.U32Le() == 0; }},
      {"F64Le", [](ByteReader& r) { return r.F64Le() == 0.0; }},
      {"Bytes", [](ByteReader& r) { return r.Bytes(1).empty(); }},
  }};
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    ByteReader reader(data);
    reader.U16Le();
    EXPECT_EQ(reader.U16Le(), 0);  // needs 2, 1 left
    EXPECT_FALSE(reader.Ok());
    EXPECT_TRUE(read(reader));  // even a read that would fit the remaining byte fails
    EXPECT_EQ(reader.Offset(), 2u);
  }
}

TEST(ByteReader, SubReaderStaysInsideItsPart) {
  const auto data = Bytes({1, 2, 3, 4, 5, 6});
  ByteReader reader(data, 10);
  reader.U8();
  // The parent moves past the whole part at once, 11 + 3 = 14, however much of it the sub-reader
  // uses.
  ByteReader sub = reader.Sub(3);
  EXPECT_EQ(reader.Offset(), 14u);
  EXPECT_EQ(sub.Offset(), 11u);
  EXPECT_EQ(sub.U16Le(), 0x0302);
  EXPECT_EQ(sub.U16Le(), 0);  // byte 5 belongs to the parent
  EXPECT_FALSE(sub.Ok());
  EXPECT_EQ(sub.Offset(), 13u);
  EXPECT_EQ(reader.U8(), 5);
  EXPECT_TRUE(reader.Ok());

  // A part that does not fit fails both readers, so the caller may check either.
  ByteReader tooLong = reader.Sub(2);  // only 1 byte left
  EXPECT_FALSE(reader.Ok());
  EXPECT_FALSE(tooLong.Ok());
  EXPECT_EQ(tooLong.Remaining(), 0u);
}

}  // namespace
}  // namespace merrowin::detail
