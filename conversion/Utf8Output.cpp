#include "conversion/Utf8Output.h"

#include <cstdint>
#include <cstring>

#include "conversion/Utf8.h"

namespace merrowin {

void Utf8Output::Write(std::string_view text) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < size;) {
    // Markup is ASCII: skip over it eight bytes at a time while the word has no high bit set.
    while (size - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
      i += 8;
    }
    while (i < size && bytes[i] < 0x80) ++i;
    if (i >= size) break;
    const detail::Utf8Char decoded = detail::DecodeUtf8(bytes, size, i);
    if (!decoded.valid) {
      if (i > runStart) sink_(text.data() + runStart, i - runStart);
      sink_(kReplacement.data(), kReplacement.size());
      runStart = decoded.next;
    }
    i = decoded.next;
  }
  if (size > runStart) sink_(text.data() + runStart, size - runStart);
}

}  // namespace merrowin
