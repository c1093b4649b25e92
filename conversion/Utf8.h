#pragma once

#include <cstddef>
#include <cstdint>

namespace merrowin::detail {

// One character read from UTF-8 text.
struct Utf8Char {
  std::uint32_t codePoint;  // U+FFFD when the bytes were malformed
  std::size_t next;         // where the next character starts
  bool valid;
};

// Decodes the character that starts at bytes[i], a byte of 0x80 or above; a malformed
// sequence is consumed up to its longest valid-looking prefix (one U+FFFD per maximal
// subpart, as Unicode recommends).
inline Utf8Char DecodeUtf8(const unsigned char* bytes, std::size_t size, std::size_t i) {
  const unsigned char lead = bytes[i];
  int length = 0;
  std::uint32_t codePoint = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  std::size_t next = i + 1;
  bool valid = length > 0;
  for (int k = 1; valid && k < length; ++k, ++next) {
    const unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
    if (next >= size || bytes[next] < min || bytes[next] > max) {
      valid = false;
      break;
    }
    codePoint = (codePoint << 6) | (bytes[next] & 0x3F);
  }
  return {valid ? codePoint : 0xFFFD, next, valid};
}

}  // namespace merrowin::detail
