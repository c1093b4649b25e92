#include "conversion/XmlText.h"

namespace merrowin {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool ForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// What each writer escapes beyond "&", "<", ">" and the characters XML forbids.
enum class Escaping {
  Xml,        // nothing more
  Exact,      // carriage returns
  Html,       // quotes and carriage returns
  HtmlInXml,  // markup characters and quotes HTML-escaped first, then escaped for XML
};

void AppendEscaped(std::string& out, std::string_view text, Escaping escaping) {
  const bool quotes = escaping == Escaping::Html || escaping == Escaping::HtmlInXml;
  const bool returns = escaping == Escaping::Html || escaping == Escaping::Exact;
  const bool twice = escaping == Escaping::HtmlInXml;
  std::size_t runStart = 0;
  auto flushRun = [&](std::size_t end) { out.append(text.data() + runStart, end - runStart); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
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
  AppendEscaped(out, text, Escaping::Xml);
}

void AppendExactXmlText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Escaping::Exact);
}

void AppendHtmlText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Escaping::Html);
}

void AppendHtmlInXmlText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, Escaping::HtmlInXml);
}

}  // namespace merrowin
