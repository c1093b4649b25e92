/*
 * Checks that TerminalText makes control characters visible as \x escapes and passes other text
 * through unchanged, including Chinese and emoji.
 */
#include <gtest/gtest.h>

#include "cli/TerminalText.h"

namespace merrowin {
namespace {

TEST(TerminalText, ShowsControlCharactersEscaped) {
  struct Row {
    const char* name;
    std::string text, shown;
  };
  // A C1 character in valid UTF-8 is shown by its code, so the two bytes c2 9b give one \x9b.
  // Bytes that do not form a valid character are escaped one by one, as in \xe4\xb8. The NUL row
  // needs its explicit length of 4, or the string would end at once.
  const Row rows[] = {
      {"plain text", "places.xls: 北京 😀", "places.xls: 北京 😀"},
      {"escape sequence retitling", "\x1b]0;pwned\x07", "\\x1b]0;pwned\\x07"},
      {"clear screen", "a\x1b[2Jb", "a\\x1b[2Jb"},
      {"NUL, tab, line breaks", std::string("\0\t\r\n", 4), "\\x00\\x09\\x0d\\x0a"},
      {"last C0 and first printable", "\x1f ", "\\x1f "},
      {"DEL", "a\x7f", "a\\x7f"},
      {"C1 control characters", "\xc2\x80 \xc2\x9b[2J \xc2\x9f", "\\x80 \\x9b[2J \\x9f"},
      {"first character after C1", "\xc2\xa0", "\xc2\xa0"},
      {"a C1 byte that is no UTF-8", "\x9b[2J", "\\x9b[2J"},
      {"truncated character", "a\xe4\xb8", "a\\xe4\\xb8"},
      {"overlong form", "\xc0\x80", "\\xc0\\x80"},
      {"encoded surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TerminalText(row.text), row.shown);
  }
}

}  // namespace
}  // namespace merrowin
