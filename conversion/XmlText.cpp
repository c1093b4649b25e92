#include "conversion/XmlText.h"

#include <array>

namespace merrowin {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

constexpr bool ForbiddenControl(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// What each writer escapes beyond "&", "<", ">" and the characters XML forbids.
enum class Escaping {
  Xml,        // nothing more
  Exact,      // carriage returns
  Html,       // quotes and carriage returns
  HtmlInXml,  // markup characters and quotes HTML-escaped first, then escaped for XML
};

// The bytes that may need escaping under `escaping`: everything else is copied as it stands,
// and almost every byte of a cell is such, so the scan is one table look-up a byte.
constexpr std::array<bool, 256> SpecialBytes(Escaping escaping) {
  std::array<bool, 256> special{};
  for (int c = 0; c < 0x20; ++c) special[c] = ForbiddenControl(static_cast<unsigned char>(c));
  special['&'] = special['<'] = special['>'] = true;
  special[0xED] = special[0xEF] = true;  // lead bytes of surrogates and U+FFFE, U+FFFF
  special['"'] = special['\''] = escaping == Escaping::Html || escaping == Escaping::HtmlInXml;
  special['\r'] = escaping == Escaping::Html || escaping == Escaping::Exact;
  return special;
}

template <Escaping escaping>
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr std::array<bool, 256> kSpecial = SpecialBytes(escaping);
  constexpr bool quotes = escaping == Escaping::Html || escaping == Escaping::HtmlInXml;
  constexpr bool returns = escaping == Escaping::Html || escaping == Escaping::Exact;
  constexpr bool twice = escaping == Escaping::HtmlInXml;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t runStart = 0;
  auto flushRun = [&](std::size_t end) { out.append(text.data() + runStart, end - runStart); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (i < text.size() && !kSpecial[bytes[i]]) ++i;
    if (i == text.size()) break;
    const unsigned char c = bytes[i];
    std::string_view replacement;
    std::size_t width = 1;
    if (c == '&') {
      replacement = twice ? "&amp;amp;" : "&amp;";
    } else if (c == '<') {
      replacement = twice ? "&amp;lt;" : "&lt;";
    } else if (c == '>') {
      replacement = twice ? "&amp;gt;" : "&gt;";
    } else if (quotes && c == '"') {
      replacement = twice ? "&amp;quot;" : "&quot;";
    } else if (quotes && c == '\'') {
      replacement = twice ? "&amp;#39;" : "&#39;";
    } else if (returns && c == '\r') {
      replacement = "&#13;";  // a reader would turn a bare one into a line feed
    } else if (ForbiddenControl(c)) {
      replacement = kReplacement;
    } else if (c == 0xED && i + 2 < text.size() &&
               (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0) {
      // ED A0..BF xx encodes a UTF-16 surrogate, which has no place outside a pair.
      replacement = kReplacement;
      width = 3;
    } else if (c == 0xEF && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xBF &&
               (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
      replacement = kReplacement;  // U+FFFE, U+FFFF
      width = 3;
    } else {
      continue;
    }
    flushRun(i);
    out += replacement;
    i += width - 1;
    runStart = i + 1;
  }
  flushRun(text.size());
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  AppendEscaped<Escaping::Xml>(out, text);
}

void AppendExactXmlText(std::string& out, std::string_view text) {
  AppendEscaped<Escaping::Exact>(out, text);
}

void AppendHtmlText(std::string& out, std::string_view text) {
  AppendEscaped<Escaping::Html>(out, text);
}

void AppendHtmlInXmlText(std::string& out, std::string_view text) {
  AppendEscaped<Escaping::HtmlInXml>(out, text);
}

}  // namespace merrowin
