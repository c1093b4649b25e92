#include "conversion/Utf16LeOutput.h"

#include <bit>
#include <cstring>

#include "conversion/Utf8.h"

namespace merrowin {
namespace {

// Each of the word's eight ASCII bytes becomes a UTF-16LE unit: shifts and masks that move
// every byte into a 16-bit lane, no branch and no loop over the bytes.
void SpreadAscii(std::uint64_t word, char* out) {
  if constexpr (std::endian::native == std::endian::little) {
    for (const std::uint64_t half : {word & 0xFFFFFFFFu, word >> 32}) {
      std::uint64_t lanes = (half | (half << 16)) & 0x0000FFFF0000FFFFu;
      lanes = (lanes | (lanes << 8)) & 0x00FF00FF00FF00FFu;
      std::memcpy(out, &lanes, sizeof lanes);
      out += sizeof lanes;
    }
  } else {
    unsigned char bytes[8];
    std::memcpy(bytes, &word, sizeof word);
    for (std::size_t k = 0; k < 8; ++k) {
      out[2 * k] = static_cast<char>(bytes[k]);
      out[2 * k + 1] = 0;
    }
  }
}

}  // namespace

Utf16LeOutput::Utf16LeOutput(int fd) : file_(fd), buffer_(kChunkBytes + 4) {
  buffer_[used_++] = '\xFF';
  buffer_[used_++] = '\xFE';
}

void Utf16LeOutput::Finish() {
  if (used_ > 0) file_.Write(buffer_.data(), used_);
  used_ = 0;
  file_.Finish();
}

void Utf16LeOutput::FlushWhenFull() {
  if (used_ < kChunkBytes) return;
  file_.Write(buffer_.data(), used_);
  used_ = 0;
}

// Malformed input becomes U+FFFD, one per maximal invalid subsequence.
void Utf16LeOutput::Write(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    // Markup is ASCII: copy runs of it without decoding, eight bytes at a time while the
    // word has no high bit set.
    while (size - i >= 8 && kChunkBytes - used_ >= 16) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
      SpreadAscii(word, buffer_.data() + used_);
      i += 8;
      used_ += 16;
    }
    while (i < size && bytes[i] < 0x80 && used_ < kChunkBytes) {
      buffer_[used_++] = static_cast<char>(bytes[i++]);
      buffer_[used_++] = 0;
    }
    FlushWhenFull();
    if (i >= size || bytes[i] < 0x80) continue;

    const detail::Utf8Char decoded = detail::DecodeUtf8(bytes, size, i);
    std::uint32_t codePoint = decoded.codePoint;
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      PutUnit(0xD800 | (codePoint >> 10));
      PutUnit(0xDC00 | (codePoint & 0x3FF));
    } else {
      PutUnit(codePoint);
    }
    i = decoded.next;
    FlushWhenFull();
  }
}

}  // namespace merrowin
