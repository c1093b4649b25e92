#pragma once

#include <string>
#include <string_view>

namespace merrowin {

// Appends UTF-8 `text` so that it stays character data: "&", "<" and ">" become entities,
// characters XML 1.0 forbids (C0 controls but tab, line feed and carriage return, U+FFFE,
// U+FFFF, lone surrogates) become U+FFFD. Bytes that are no UTF-8 pass unchanged; the
// writer replaces them.
void AppendXmlText(std::string& out, std::string_view text);

// Like AppendXmlText, and a carriage return becomes "&#13;": an XML reader turns a bare one into
// a line feed, a reference it gives back as it was.
void AppendExactXmlText(std::string& out, std::string_view text);

// Like AppendXmlText, and quotes become "&quot;" and "&#39;" and carriage returns "&#13;": the
// text stays text in HTML, attribute values included, and cannot hold "]]>", so it may go into
// a CDATA section and come out of an XML reader unchanged.
void AppendHtmlText(std::string& out, std::string_view text);

// `text` as HTML text inside XML character data: "&", "<", ">" and quotes are HTML-escaped and
// the result escaped for XML ("<" becomes "&amp;lt;"), so a reader that takes the character
// data as HTML gets the text, never markup; everything else as AppendXmlText has it.
void AppendHtmlInXmlText(std::string& out, std::string_view text);

}  // namespace merrowin
