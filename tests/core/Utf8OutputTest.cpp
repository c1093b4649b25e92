/*
 * Checks that Utf8Output hands valid UTF-8 on unchanged and puts U+FFFD in place of malformed
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "conversion/Utf8Output.h"

namespace merrowin {
namespace {

TEST(Utf8Output, PassesValidTextAndReplacesMalformed) {
  struct Row {
    const char* name;
    std::string text;
    std::string expected;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // A sequence cut short gives one replacement for all its bytes: E5 8C becomes a single U+FFFD.
  // Bytes that can never begin a valid sequence as they stand are replaced one by one, so ED A0 80
  // gives three.
  const Row rows[] = {
      {"ASCII longer than a word", "<Placemark><name>x</name>", "<Placemark><name>x</name>"},
      {"Chinese and an astral character", "北京\xF0\x9F\x98\x80!", "北京\xF0\x9F\x98\x80!"},
      {"lone continuation byte", "a\x80z", "a" + fffd + "z"},
      {"sequence cut by the end", "abc\xE5\x8C", "abc" + fffd},
      {"sequence cut by ASCII", "\xE5\x8C<", fffd + "<"},
      {"overlong form", "\xC0\x80", fffd + fffd},
      {"encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"invalid byte amid long ASCII",
       "12345678\xFF"
       "12345678",
       "12345678" + fffd + "12345678"},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string written;
    // The sink appends, so the result does not depend on how the output is split into calls.
    Utf8Output output([&](const char* data, std::size_t size) { written.append(data, size); });
    output.Write(row.text);
    output.Finish();
    EXPECT_EQ(written, row.expected);
  }
}

}  // namespace
}  // namespace merrowin
