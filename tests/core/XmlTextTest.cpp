/*
 * Checks four ways of escaping cell text for XML and HTML output. Each function appends to a
 * string that already holds a prefix, which must stay in place. They all escape markup characters
 * and put U+FFFD in place of control characters XML forbids, but differ on quotes and carriage
 * returns.
 */
#include "conversion/XmlText.h"

#include <gtest/gtest.h>

namespace merrowin {
namespace {

TEST(XmlText, KeepsCellTextCharacterData) {
  struct Row {
    const char* name;
    std::string text;
    std::string expected;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // String literals are split after \x01 and \x80 because a following "b" would be read as another
  // hex digit. The length 7 counts the bytes from the first "a" to "c", and the NUL is added
  // separately. An encoded surrogate becomes one U+FFFD for its three bytes, while other malformed
  // bytes pass through.
  const Row rows[] = {
      {"plain text unchanged", "北京 Beijing\t1\r\n2", "北京 Beijing\t1\r\n2"},
      {"markup characters", "a&b<c>d", "a&amp;b&lt;c&gt;d"},
      {"element injection", "</name><x/>", "&lt;/name&gt;&lt;x/&gt;"},
      {"entity stays literal", "&amp;", "&amp;amp;"},
      {"quotes untouched", "say \"hi\" 'x'", "say \"hi\" 'x'"},
      {"forbidden controls", std::string("a\x01" "b\x0B\x0C\x1F" "c", 7) + std::string(1, '\0'),
       "a" + fffd + "b" + fffd + fffd + fffd + "c" + fffd},
      {"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBF", "x" + fffd + "y" + fffd},
      {"U+FFFD itself stays", "\xEF\xBF\xBD", fffd},
      {"U+FFEF stays", "\xEF\xBF\xAF", "\xEF\xBF\xAF"},
      {"lone surrogates", "a\xED\xA0\x80" "b\xED\xBF\xBF", "a" + fffd + "b" + fffd},
      {"astral character stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"invalid UTF-8 left for the writer", "\xFF\xC3", "\xFF\xC3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string out = "prefix:";
    AppendXmlText(out, row.text);
    EXPECT_EQ(out, "prefix:" + row.expected);
  }
}

// A carriage return is written as &#13; because XML parsers turn a literal CR LF into a single LF.
TEST(XmlText, HtmlTextAlsoEscapesQuotesAndCarriageReturns) {
  struct Row {
    const char* name;
    std::string text;
    std::string expected;
  };
  const Row rows[] = {
      {"markup characters", "a&b<c>d", "a&amp;b&lt;c&gt;d"},
      {"quotes", "say \"hi\" 'x'", "say &quot;hi&quot; &#39;x&#39;"},
      {"section end", "]]>", "]]&gt;"},
      {"entity stays literal", "&amp;", "&amp;amp;"},
      {"carriage return kept as a reference", "a\r\nb", "a&#13;\nb"},
      {"forbidden control", std::string("a\x01", 2), "a\xEF\xBF\xBD"},
      {"Chinese unchanged", "北京", "北京"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string out = "prefix:";
    AppendHtmlText(out, row.text);
    EXPECT_EQ(out, "prefix:" + row.expected);
  }
}

TEST(XmlText, ExactAndHtmlInXmlTexts) {
  struct Row {
    const char* name;
    // Each row names the function it tests, so one loop can serve both.
    void (*append)(std::string&, std::string_view);
    std::string text;
    std::string expected;
  };
  // Text for HTML inside XML is escaped twice: "<" becomes "&lt;" and then "&amp;lt;", while "&"
  // ends as "&amp;amp;". Once the XML is parsed, one level of HTML escaping remains. This form
  // leaves carriage returns alone, unlike the exact one.
  const Row rows[] = {
      {"exact: carriage return as a reference", AppendExactXmlText, "a\r\nb", "a&#13;\nb"},
      {"exact: quotes untouched", AppendExactXmlText, "\"'&<", "\"'&amp;&lt;"},
      {"exact: forbidden control", AppendExactXmlText, std::string("a\x01", 2), "a\xEF\xBF\xBD"},
      {"html in xml: markup", AppendHtmlInXmlText, "<script>", "&amp;lt;script&amp;gt;"},
      {"html in xml: quotes and ampersand", AppendHtmlInXmlText, "\"A&B\" 'x'",
       "&amp;quot;A&amp;amp;B&amp;quot; &amp;#39;x&amp;#39;"},
      {"html in xml: carriage return kept", AppendHtmlInXmlText, "a\r\n北京", "a\r\n北京"},
      {"html in xml: forbidden control", AppendHtmlInXmlText, std::string("\x02", 1), "\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string out = "prefix:";
    row.append(out, row.text);
    EXPECT_EQ(out, "prefix:" + row.expected);
  }
}

}  // namespace
}  // namespace merrowin
