#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "source/package/StartTagGuard.h"

namespace merrowin::detail {
namespace {

// Shows `part` to a guard `chunk` bytes at a time; the damage's text and offset, or "".
std::string Guard(const std::string& part, std::size_t chunk) {
  StartTagGuard guard;
  for (std::size_t at = 0; at < part.size(); at += chunk) {
    if (const auto damage = guard.Scan(std::string_view(part).substr(at, chunk))) {
      return damage->what + " at " + std::to_string(damage->offset);
    }
  }
  return "";
}

std::string Attributes(std::size_t count) {
  std::string attributes;
  for (std::size_t i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  return attributes;
}

// The part in UTF-16 with a byte-order mark: every character of `text` one code unit.
std::string Utf16(const std::u16string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

std::u16string Widen(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

TEST(StartTagGuard, CountsAttributesWhereverTheReadsSplitThem) {
  const struct Row {
    const char* name;
    std::string part;
    std::string expected;
  } rows[] = {
      {"1,000 attributes", "<a><b" + Attributes(1000) + "/></a>", ""},
      {"1,001 attributes", "<a><b" + Attributes(1001) + "/></a>",
       "has an element with more than 1,000 attributes at 3"},
      {"namespace declarations count", "<a xmlns:x=\"u\"" + Attributes(1000) + ">",
       "has an element with more than 1,000 attributes at 0"},
      // '=' and '>' inside values, in text, end tags, comments, CDATA and instructions
      {"quoted =", "<a b='=>=' c=\"'=>\"" + Attributes(998) + "/>", ""},
      {"no tags", std::string(5000, '=') + "<a>" + std::string(5000, '=') + "</a = >", ""},
      {"comment",
       "<a><!-- " + std::string(5000, '=') + " --><?pi " + std::string(5000, '=') + "?><![CDATA[" +
           std::string(5000, '=') + "]]></a>",
       ""},
      {"each element counts alone", "<a" + Attributes(600) + "><b" + Attributes(600) + "/></a>",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (std::size_t chunk : {1, 2, 7, 4096, 1 << 20}) {
      SCOPED_TRACE(chunk);
      EXPECT_EQ(Guard(row.part, chunk), row.expected);
    }
  }
}

TEST(StartTagGuard, MeasuresStartTagsInBytes) {
  const std::string opening = "<?xml version=\"1.0\"?>\n<a>";
  const std::string fits = "<b c=\"" + std::string(kLongestStartTag - 9, 'x') + "\"/>";
  ASSERT_EQ(fits.size(), kLongestStartTag);
  EXPECT_EQ(Guard(opening + fits + "</a>", 65536), "");
  EXPECT_EQ(Guard(opening + "<b c=\"" + std::string(kLongestStartTag - 8, 'x') + "\"/></a>", 65536),
            "holds a value too large to read at 25");
  // One never closed is refused as soon as it is too long.
  EXPECT_EQ(Guard(opening + "<b " + std::string(kLongestStartTag, 'x'), 65536),
            "holds a value too large to read at 25");
}

// In UTF-16 the markup is found in code units, offsets are bytes, and a character whose bytes
// look like '<', '=' or '"' is none of them.
TEST(StartTagGuard, ReadsUtf16InEitherByteOrder) {
  const std::u16string lookalikes(3000, u'\u3D3C');  // bytes "=<" or "<="
  for (bool littleEndian : {true, false}) {
    SCOPED_TRACE(littleEndian);
    for (std::size_t chunk : {1, 3, 4096}) {
      SCOPED_TRACE(chunk);
      EXPECT_EQ(Guard(Utf16(Widen("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a><b") +
                                Widen(Attributes(1001)) + u"/></a>",
                            littleEndian),
                      chunk),
                "has an element with more than 1,000 attributes at 86");
      EXPECT_EQ(Guard(Utf16(u"<a b=\"" + lookalikes + u"\">" + lookalikes + u"</a>", littleEndian),
                      chunk),
                "");
    }
  }
  // Without a byte-order mark, "<?" in UTF-16 shows the byte order.
  EXPECT_EQ(
      Guard(Utf16(Widen("<?xml version=\"1.0\"?><a" + Attributes(1001) + "/>"), true).substr(2),
            4096),
      "has an element with more than 1,000 attributes at 42");
}

}  // namespace
}  // namespace merrowin::detail
