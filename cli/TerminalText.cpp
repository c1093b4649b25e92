/*
 * Copies text while escaping what could steer a terminal. TerminalText walks the bytes, settles
 * ASCII itself and asks CharacterLength about the rest, so a character is either copied whole or
 * shown through AppendEscaped.
 */
#include "cli/TerminalText.h"

#include <cstdint>

namespace merrowin {
namespace {

// Shows only the low eight bits, so `value` must be below 0x100: 0x1B gives the digits 1 and b.
void AppendEscaped(std::string& out, std::uint32_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

// The length of the well-formed UTF-8 character at the start of `text`, 0 when none is.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // `text` must not be empty; the caller passes a rest that holds at least one byte.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  }
  // Leads 0x80 to 0xC1 and above 0xF4 leave the length at 0. The size is tested before later bytes
  // are read, so a character cut off at the end is refused.
  if (length == 0 || text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) {
        AppendEscaped(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const std::size_t length = CharacterLength(text.substr(i));
    if (length == 0) {
      // Only one byte is passed over, so the next is judged afresh: E4 BD 41 comes out as
      // "\xe4\xbdA", with the A kept.
      AppendEscaped(out, c);
      ++i;
    } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      AppendEscaped(out, static_cast<unsigned char>(text[i + 1]));  // U+0080 … U+009F
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace merrowin
