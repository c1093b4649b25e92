#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace merrowin::detail {

// An encoding named by a byte-order mark, and how many bytes the mark takes.
struct ByteOrderMark {
  std::string encoding;
  std::size_t length = 0;
};

// The byte-order mark `head` starts with (UTF-8, UTF-16LE or UTF-16BE), if any.
std::optional<ByteOrderMark> FindByteOrderMark(std::span<const std::byte> head);

// Whether `bytes` are UTF-8, allowing the last character to be cut short by their end when
// `cut` is true (a file's first bytes, say).
bool IsUtf8(std::span<const std::byte> bytes, bool cut);

// Bytes that are no character in the encoding being decoded, at `offset` from the first byte
// given to the decoder.
struct Undecodable {
  std::string encoding;
  std::uint64_t offset = 0;
};

// Turns text in one encoding into UTF-8, a chunk at a time: a character split between two
// chunks is joined. UTF-8 is checked without being converted; every other encoding goes
// through iconv.
class TextDecoder {
 public:
  // A decoder from `encoding`, as iconv names it ("GB18030", "UTF-16LE"). Throws TextRefused
  // when iconv knows no such encoding.
  explicit TextDecoder(std::string encoding);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Appends the text of the next `bytes` to `out`. A character cut short at their end waits
  // for the next call, unless `last` says no bytes follow. Throws Undecodable at the first
  // bytes that are no character.
  void Decode(std::span<const std::byte> bytes, bool last, std::string& out);

 private:
  // Appends the text of the whole characters at the start of `input` to `out` and says how
  // many bytes they take.
  std::size_t Convert(std::string_view input, bool last, std::string& out) const;
  std::size_t ConvertUtf8(std::string_view input, bool last, std::string& out) const;
  std::size_t ConvertWithIconv(std::string_view input, bool last, std::string& out) const;

  std::string encoding_;
  void* iconv_ = nullptr;     // an iconv_t; none for UTF-8
  std::string input_;         // the bytes not yet decoded: a cut character, then the next chunk
  std::uint64_t offset_ = 0;  // of input_'s first byte
};

}  // namespace merrowin::detail
