#include "source/csv/TextDecoder.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "source/csv/TextRefused.h"

namespace merrowin::detail {
namespace {

constexpr std::array<unsigned char, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

// How far `bytes` are UTF-8: the length of the whole characters, and whether what follows
// them is only the start of a character that the end cuts short.
struct Utf8Scan {
  std::size_t valid = 0;
  bool cut = false;
};

// Follows Unicode's table of well-formed byte sequences: no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
Utf8Scan ScanUtf8(const unsigned char* bytes, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    // Plain ASCII runs are by far the most of a delimited file.
    while (at + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
      at += 8;
    }
    if (at >= size) break;
    const unsigned char lead = bytes[at];
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return {at, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
      if (at + i >= size) return {at, true};
      const unsigned char next = bytes[at + i];
      if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {at, false};
    }
    at += length;
  }
  return {at, false};
}

}  // namespace

std::optional<ByteOrderMark> FindByteOrderMark(std::span<const std::byte> head) {
  const auto at = [&head](std::size_t i) { return std::to_integer<unsigned char>(head[i]); };
  if (head.size() >= 3 && at(0) == kUtf8Mark[0] && at(1) == kUtf8Mark[1] && at(2) == kUtf8Mark[2]) {
    return ByteOrderMark{"UTF-8", 3};
  }
  if (head.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) return ByteOrderMark{"UTF-16LE", 2};
  if (head.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) return ByteOrderMark{"UTF-16BE", 2};
  return std::nullopt;
}

bool IsUtf8(std::span<const std::byte> bytes, bool cut) {
  const Utf8Scan scan =
      ScanUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return scan.valid == bytes.size() || (cut && scan.cut);
}

TextDecoder::TextDecoder(std::string encoding) : encoding_(std::move(encoding)) {
  if (encoding_ == "UTF-8") return;
  // iconv takes an empty name for the locale's encoding, which no user means by it.
  const iconv_t converter = encoding_.empty() ? kNoIconv : ::iconv_open("UTF-8", encoding_.c_str());
  if (converter == kNoIconv) {
    throw TextRefused{ReadFailure::Kind::UnknownEncoding, encoding_};
  }
  iconv_ = converter;
}

TextDecoder::~TextDecoder() {
  if (iconv_ != nullptr) ::iconv_close(static_cast<iconv_t>(iconv_));
}

void TextDecoder::Decode(std::span<const std::byte> bytes, bool last, std::string& out) {
  const std::string_view chunk(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (input_.empty()) {
    // Most chunks start with a whole character and are decoded where they lie.
    const std::size_t consumed = Convert(chunk, last, out);
    input_.assign(chunk.substr(consumed));
    offset_ += consumed;
    return;
  }
  input_.append(chunk);
  const std::size_t consumed = Convert(input_, last, out);
  input_.erase(0, consumed);
  offset_ += consumed;
}

std::size_t TextDecoder::Convert(std::string_view input, bool last, std::string& out) const {
  return iconv_ == nullptr ? ConvertUtf8(input, last, out) : ConvertWithIconv(input, last, out);
}

std::size_t TextDecoder::ConvertUtf8(std::string_view input, bool last, std::string& out) const {
  const Utf8Scan scan =
      ScanUtf8(reinterpret_cast<const unsigned char*>(input.data()), input.size());
  if (scan.valid < input.size() && (last || !scan.cut)) {
    throw Undecodable{encoding_, offset_ + scan.valid};
  }
  out.append(input.substr(0, scan.valid));
  return scan.valid;
}

std::size_t TextDecoder::ConvertWithIconv(std::string_view input, bool last,
                                          std::string& out) const {
  const auto converter = static_cast<iconv_t>(iconv_);
  // iconv takes its input as char** but only reads it.
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::size_t written = out.size();
  // Three bytes of UTF-8 are the most that one byte of any common encoding needs.
  out.resize(written + inLeft * 3 + 16);
  while (inLeft > 0) {
    char* outAt = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t result = ::iconv(converter, &in, &inLeft, &outAt, &outLeft);
    written = static_cast<std::size_t>(outAt - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() + inLeft * 4 + 16);
      continue;
    }
    const auto consumed = static_cast<std::uint64_t>(in - input.data());
    if (errno != EINVAL || last) throw Undecodable{encoding_, offset_ + consumed};
    break;  // a character cut short by the chunk's end: it waits for the next chunk
  }
  out.resize(written);
  return static_cast<std::size_t>(in - input.data());
}

}  // namespace merrowin::detail
