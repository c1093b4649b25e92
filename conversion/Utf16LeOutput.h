#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "conversion/EncodingStage.h"

namespace merrowin {

inline constexpr const char* kStreamWriteError = "Stream write error";

namespace detail {
// UTF-16 code units converted and written per write call.
inline constexpr std::size_t kWriteChunkUnits = 32768;
}  // namespace detail

// Turns UTF-8 text into UTF-16LE behind a byte-order mark and writes it to a file descriptor in
// chunks, so the text never exists in both forms at once. Text may come in several pieces, each
// holding whole characters. Write failures throw "Stream write error".
class Utf16LeOutput final : public EncodingStage {
 public:
  // Starts with the byte-order mark (written with the first chunk).
  explicit Utf16LeOutput(int fd);
  // Converts and writes `text`; malformed UTF-8 becomes U+FFFD.
  void Write(std::string_view text) override;
  // Writes what is still buffered.
  void Finish() override;

 private:
  static constexpr std::size_t kChunkBytes = 2 * detail::kWriteChunkUnits;

  void PutUnit(std::uint32_t unit) {
    buffer_[used_++] = static_cast<char>(unit & 0xFF);
    buffer_[used_++] = static_cast<char>(unit >> 8);
  }
  void FlushWhenFull();

  int fd_;
  std::vector<char> buffer_;  // room for a surrogate pair past the chunk's end
  std::size_t used_ = 0;
  std::size_t written_ = 0;     // bytes in the file
  std::size_t handedOver_ = 0;  // bytes whose writeback has been started
};

}  // namespace merrowin
