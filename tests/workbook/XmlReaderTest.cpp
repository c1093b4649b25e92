#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "source/Damaged.h"
#include "source/package/XmlReader.h"

namespace merrowin::detail {
namespace {

// A part held in memory, handed out a few bytes at a time so that anything the reader looks
// for can fall across the boundary between two reads.
class TextMember : public ZipMember {
 public:
  TextMember(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
  std::size_t Read(std::span<std::byte> buffer) override {
    const std::size_t count = std::min({buffer.size(), chunk_, text_.size() - done_});
    std::memcpy(buffer.data(), text_.data() + done_, count);
    done_ += count;
    return count;
  }
  const std::string& Name() const override { return name_; }
  std::uint64_t Size() const override { return text_.size(); }

 private:
  std::string text_, name_ = "part.xml";
  std::size_t chunk_, done_ = 0;
};

// Reads a whole part; the failure's text and offset, or "" when it reads.
std::string ReadAll(const std::string& text, std::size_t chunk) {
  TextMember member(text, chunk);
  try {
    XmlReader xml(member);
    while (xml.Next()) {
    }
  } catch (const Damaged& damage) {
    return damage.what + " at " + std::to_string(damage.offset);
  }
  return "";
}

TEST(XmlReader, RefusesDeclarationsWhereverTheReadsSplitThem) {
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY b \"bbbbbbbb\"><!ENTITY c \"&b;&b;&b;\">]>"
      "<a>&c;</a>";
  for (std::size_t chunk : {1, 3, 7, 8, 9, 22, 23, 4096}) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(ReadAll(bomb, chunk), "the part part.xml has a document type declaration at 22");
  }
  // An entity declaration alone is no well-formed part, and refused the same way.
  EXPECT_EQ(ReadAll("<a><!ENTITY x \"y\"></a>", 4096),
            "the part part.xml has a document type declaration at 3");
  // '!' in text, comments and CDATA is fine.
  EXPECT_EQ(ReadAll("<a>#DIV/0!<!-- x! --><![CDATA[<!x]]></a>", 4), "");
}

TEST(XmlReader, MalformedPartIsDamageAndSaysNothingOnStandardError) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadAll("<a><b></a>", 4096), "the part part.xml is not well-formed XML at 10");
  EXPECT_EQ(ReadAll("<a>&undefined;</a>", 4096).substr(0, 40),
            "the part part.xml is not well-formed XML");
  // A relative namespace URI only draws a warning: the part still reads.
  EXPECT_EQ(ReadAll("<a xmlns=\"relative\"><b/></a>", 4096), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(XmlReader, GivesNamesTextsAndAttributes) {
  TextMember member(
      "<x:r xmlns:x=\"urn:x\" xmlns:y=\"urn:y\"><x:c y:id='7' t=\"s\">a&amp;b</x:c><e/></x:r>", 5);
  XmlReader xml(member);
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.LocalName(), "r");
  EXPECT_EQ(xml.Namespace(), "urn:x");
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.Kind(), XmlReader::Node::Start);
  EXPECT_EQ(xml.Attribute("id"), "7");
  EXPECT_EQ(xml.Attribute("t"), "s");
  EXPECT_EQ(xml.Attribute("missing"), std::nullopt);
  std::string idNamespace;
  xml.ForEachAttribute([&] {
    if (xml.LocalName() == "id") idNamespace = xml.Namespace();
  });
  EXPECT_EQ(idNamespace, "urn:y");
  EXPECT_EQ(xml.Depth(), 1);
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.Kind(), XmlReader::Node::Text);
  EXPECT_EQ(xml.Value(), "a&b");
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.Kind(), XmlReader::Node::End);
  ASSERT_TRUE(xml.Next());
  EXPECT_TRUE(xml.IsEmptyElement());
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.Kind(), XmlReader::Node::End);
  EXPECT_FALSE(xml.Next());
}

// Text comes whole however the reads, comments and CDATA sections split it, and an element
// with nothing inside is empty whichever way it is written.
TEST(XmlReader, TextIsWholeAndEmptyElementsHaveNoEnd) {
  for (std::size_t chunk : {1, 2, 3, 4096}) {
    SCOPED_TRACE(chunk);
    TextMember member("<a>ab<!--c-->cd<![CDATA[<e>]]>&amp;&#x4E2D;<b></b><?pi x?><c/></a>", chunk);
    XmlReader xml(member);
    std::string nodes;
    while (xml.Next()) {
      switch (xml.Kind()) {
        case XmlReader::Node::Start:
          nodes += "<" + std::string(xml.LocalName()) + (xml.IsEmptyElement() ? "/>" : ">");
          break;
        case XmlReader::Node::End:
          nodes += "</" + std::string(xml.LocalName()) + ">";
          break;
        case XmlReader::Node::Text:
          nodes += "[" + std::string(xml.Value()) + "]";
          break;
      }
    }
    EXPECT_EQ(nodes, "<a>[abcd<e>&中]<b/><c/></a>");
  }
}

TEST(XmlReader, SkipPassesOverAnElement) {
  TextMember member("<r><s><t>in</t></s><u/></r>", 4096);
  XmlReader xml(member);
  ASSERT_TRUE(xml.Next());
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.LocalName(), "s");
  xml.Skip();
  ASSERT_TRUE(xml.Next());
  EXPECT_EQ(xml.LocalName(), "u");
}

}  // namespace
}  // namespace merrowin::detail
