/*
 * Checks the KML text built from records held in memory. ReadPlace takes a Place from the source's
 * current record, BuildDescriptionTable turns it into an HTML table, BuildPlacemark wraps that
 * table with name, coordinates and optional icon, and BuildDocument encloses the joined
 * placemarks. Two tests compare whole documents byte for byte, so a change of element order or
 * spacing shows there. The others look at single rules: widths, field counts, escaping and
 * coordinate conversion.
 */
#include "conversion/KmlBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "conversion/MakerSettings.h"
#include "source/Failure.h"
#include "Tables.h"

namespace merrowin {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;
using testing::Fill;

const std::string kHome(kHomePage);
// The credit that follows the table when no custom icon is used. Host and address come from the
// settings constants, so the expected text follows a change made there.
const std::string kPlainCredit = "制作工具开发:<a href=\"" + kHome + "\">website:" +
                                 std::string(kSiteHost) + ",Email:" + std::string(kContactEmail) + "</a>";
// With a custom icon the credit keeps the home page link but shows neither host nor address.
const std::string kIconCredit = "制作工具开发:<a href=\"" + kHome + "\">velmora</a>";

// The second place's remark holds every character HTML gives a meaning.
void FillTwoPlaces(MemoryRecordSource& source) {
  // Field order matters: the first field becomes the placemark's name, the second its longitude
  // and the third its latitude. The fourth appears in the table alone.
  Fill(source, {"名称", "经度", "纬度", "备注"},
       {{std::string("天安门"), 116.3975, 39.9087, std::string("广场")},
        {std::string("外滩"), 121.4903, 31.2397, std::string("<b>\"A&B\"</b> 'x'")}});
}

// Both records as placemarks, the way the conversion joins them.
std::string TwoPlacemarks(MemoryRecordSource& source, bool customIcon, const std::string& icon) {
  std::string placemarks;
  // ReadPlace does not move the source, so the cursor is set to the first record here and advanced
  // once per round, in step with i.
  source.MoveFirst();
  for (int i = 0; i < 2; ++i) {
    const Place place = ReadPlace(source, i, 4);
    placemarks += BuildPlacemark(place, BuildDescriptionTable(place, 100, 100), customIcon, icon);
    source.MoveNext();
  }
  return BuildDocument(placemarks);
}

TEST(KmlBuilder, PlainDocumentByteForByte) {
  MemoryRecordSource source;
  FillTwoPlaces(source);
  // The table's own tags stand as they are, while cell text is escaped twice, first as HTML and
  // then as XML: < becomes &lt; and then &amp;lt;. The last cell of the second placemark shows
  // this for all five special characters.
  const std::string expected =
      "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder>"
      "<Placemark><description><table width=\"200\" border=\"1\">"
      "<tr><td width=\"100\">名称</td><td width=\"100\">天安门</td></tr>"
      "<tr><td width=\"100\">经度</td><td width=\"100\">116.3975</td></tr>"
      "<tr><td width=\"100\">纬度</td><td width=\"100\">39.9087</td></tr>"
      "<tr><td width=\"100\">备注</td><td width=\"100\">广场</td></tr></table>" +
      kPlainCredit +
      "</description><name>天安门</name><LookAt><longitude>116.3975</longitude>"
      "<latitude>39.9087</latitude><range>20000</range><tilt>0</tilt><heading>3</heading></LookAt>"
      "<Point><coordinates>116.3975,39.9087,0</coordinates></Point></Placemark>"
      "<Placemark><description><table width=\"200\" border=\"1\">"
      "<tr><td width=\"100\">名称</td><td width=\"100\">外滩</td></tr>"
      "<tr><td width=\"100\">经度</td><td width=\"100\">121.4903</td></tr>"
      "<tr><td width=\"100\">纬度</td><td width=\"100\">31.2397</td></tr>"
      "<tr><td width=\"100\">备注</td><td width=\"100\">"
      "&amp;lt;b&amp;gt;&amp;quot;A&amp;amp;B&amp;quot;&amp;lt;/b&amp;gt; &amp;#39;x&amp;#39;"
      "</td></tr></table>" +
      kPlainCredit +
      "</description><name>外滩</name><LookAt><longitude>121.4903</longitude>"
      "<latitude>31.2397</latitude><range>20000</range><tilt>0</tilt><heading>3</heading></LookAt>"
      "<Point><coordinates>121.4903,31.2397,0</coordinates></Point></Placemark>"
      "</Folder></kml>";
  // The icon address is absent from the expected text, which proves that it is ignored when
  // customIcon is false.
  EXPECT_EQ(TwoPlacemarks(source, false, "unused.png"), expected);
}

TEST(KmlBuilder, CustomIconDocumentByteForByte) {
  MemoryRecordSource source;
  FillTwoPlaces(source);
  // Compared with the plain document, each placemark gains a Style between name and LookAt, and a
  // styleUrl between LookAt and Point that refers to the Style's id. The credit differs too.
  const std::string expected =
      "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder>"
      "<Placemark><description><table width=\"200\" border=\"1\">"
      "<tr><td width=\"100\">名称</td><td width=\"100\">天安门</td></tr>"
      "<tr><td width=\"100\">经度</td><td width=\"100\">116.3975</td></tr>"
      "<tr><td width=\"100\">纬度</td><td width=\"100\">39.9087</td></tr>"
      "<tr><td width=\"100\">备注</td><td width=\"100\">广场</td></tr></table>" +
      kIconCredit +
      "</description><name>天安门</name>"
      "<Style id=\"velmora\"><IconStyle><Icon><href>icon.png</href></Icon></IconStyle></Style>"
      "<LookAt><longitude>116.3975</longitude><latitude>39.9087</latitude><range>20000</range>"
      "<tilt>0</tilt><heading>3</heading></LookAt><styleUrl>#velmora</styleUrl>"
      "<Point><coordinates>116.3975,39.9087,0</coordinates></Point></Placemark>"
      "<Placemark><description><table width=\"200\" border=\"1\">"
      "<tr><td width=\"100\">名称</td><td width=\"100\">外滩</td></tr>"
      "<tr><td width=\"100\">经度</td><td width=\"100\">121.4903</td></tr>"
      "<tr><td width=\"100\">纬度</td><td width=\"100\">31.2397</td></tr>"
      "<tr><td width=\"100\">备注</td><td width=\"100\">"
      "&amp;lt;b&amp;gt;&amp;quot;A&amp;amp;B&amp;quot;&amp;lt;/b&amp;gt; &amp;#39;x&amp;#39;"
      "</td></tr></table>" +
      kIconCredit +
      "</description><name>外滩</name>"
      "<Style id=\"velmora\"><IconStyle><Icon><href>icon.png</href></Icon></IconStyle></Style>"
      "<LookAt><longitude>121.4903</longitude><latitude>31.2397</latitude><range>20000</range>"
      "<tilt>0</tilt><heading>3</heading></LookAt><styleUrl>#velmora</styleUrl>"
      "<Point><coordinates>121.4903,31.2397,0</coordinates></Point></Placemark>"
      "</Folder></kml>";
  EXPECT_EQ(TwoPlacemarks(source, true, "icon.png"), expected);
}

TEST(KmlBuilder, DescriptionTableWidthsAndCounts) {
  MemoryRecordSource source;
  // Three fields are needed even for the rows with a count of zero, because name, longitude and
  // latitude are read whatever the count is.
  Fill(source, {"a", "b", "c"}, {{std::string("1"), std::string("2"), std::string("3")}});
  struct Row {
    const char* name;
    std::int32_t fieldCount, fieldWidth, contentWidth;
    const char* table;
  };
  // The table's width is the sum of the two column widths: 80 + 120 gives 200, -5 + 2 gives -3,
  // and INT32_MAX + 1 wraps to -2147483648. A count of zero or less gives a table without rows.
  const Row rows[] = {
      {"no fields", 0, 100, 100, "<table width=\"200\" border=\"1\"></table>"},
      {"negative count", -4, 100, 100, "<table width=\"200\" border=\"1\"></table>"},
      {"one field", 1, 80, 120,
       "<table width=\"200\" border=\"1\"><tr><td width=\"80\">a</td><td width=\"120\">1</td></tr></table>"},
      {"negative widths", 0, -5, 2, "<table width=\"-3\" border=\"1\"></table>"},
      {"sum wraps", 0, INT32_MAX, 1, "<table width=\"-2147483648\" border=\"1\"></table>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(BuildDescriptionTable(ReadPlace(source, 0, row.fieldCount), row.fieldWidth,
                                    row.contentWidth),
              row.table);
  }
}

TEST(KmlBuilder, IndexBeyondTheFieldsFails) {
  MemoryRecordSource twoFields;
  Fill(twoFields, {"a", "b"}, {{std::string("n"), 1.0}});
  // Index 2 is the third field, which this source lacks. A count of 3 asks for it as a table row.
  // A count of 2 would fit the table, but the latitude is still read from index 2, so the message
  // is the same.
  EXPECT_THAT([&] { (void)ReadPlace(twoFields, 0, 3); },
              ThrowsMessage<Failure>(StrEq("List index out of bounds (2)")));
  EXPECT_THAT([&] { (void)ReadPlace(twoFields, 0, 2); },
              ThrowsMessage<Failure>(StrEq("List index out of bounds (2)")));
}

TEST(KmlBuilder, InsertedTextCannotBreakTheDocument) {
  MemoryRecordSource source;
  // Each value attacks a different place in the output: the name closes its own element, the
  // longitude is empty, and the latitude ends in a control character that XML 1.0 forbids and that
  // comes out as U+FFFD.
  Fill(source, {"A&B", "<lon>", "lat"},
       {{std::string("Tom & Jerry </name><x>"), std::string(""), std::string("1\x01")}});
  const Place place = ReadPlace(source, 0, 1);
  const std::string placemark =
      BuildPlacemark(place, BuildDescriptionTable(place, 100, 100), true, "a.png?x=1&y=<2>");
  // The field name is HTML inside the character data, so a reader gets "A&amp;B" as HTML.
  EXPECT_THAT(placemark, ::testing::HasSubstr("<td width=\"100\">A&amp;amp;B</td>"));
  // The name is plain text and not HTML, so it is escaped once, unlike the table cells.
  EXPECT_THAT(placemark, ::testing::HasSubstr("<name>Tom &amp; Jerry &lt;/name&gt;&lt;x&gt;</name>"));
  EXPECT_THAT(placemark, ::testing::HasSubstr("<href>a.png?x=1&amp;y=&lt;2&gt;</href>"));
  // An empty longitude still gives a placemark: comma, latitude, ",0".
  EXPECT_THAT(placemark, ::testing::HasSubstr("<coordinates>,1\xEF\xBF\xBD,0</coordinates>"));
}

TEST(KmlBuilder, TypedCoordinatesGoInAsDecimalDegrees) {
  MemoryRecordSource source;
  // Both values are degrees, minutes and seconds: 116 + 23/60 + 51/3600 = 116.3975, and 39 + 54/60
  // + 31.32/3600 = 39.9087. Hemisphere marks may follow or precede the number, and surrounding
  // spaces are accepted.
  Fill(
      source, {"名称", "经度", "纬度"},
      {{std::string("天安门"), std::string(" 116°23'51\"E "), std::string("北纬39度54分31.32秒")}});
  const Place place = ReadPlace(source, 0, 3);
  const std::string placemark =
      BuildPlacemark(place, BuildDescriptionTable(place, 100, 100), false, {});
  // The table keeps the text as typed, as HTML: quotes are references a browser shows as typed.
  EXPECT_THAT(placemark,
              ::testing::HasSubstr("<td width=\"100\"> 116°23&amp;#39;51&amp;quot;E </td>"));
  EXPECT_THAT(placemark, ::testing::HasSubstr("<td width=\"100\">北纬39度54分31.32秒</td>"));
  EXPECT_THAT(
      placemark,
      ::testing::HasSubstr("<LookAt><longitude>116.3975</longitude><latitude>39.9087</latitude>"));
  // LookAt and Point must carry the same converted numbers, or the view would open away from the
  // marker.
  EXPECT_THAT(placemark, ::testing::HasSubstr("<coordinates>116.3975,39.9087,0</coordinates>"));
}

TEST(KmlBuilder, EmptyIconAddressGivesEmptyHref) {
  MemoryRecordSource source;
  Fill(source, {"a", "b", "c"}, {{std::string("n"), 1.0, 2.0}});
  // The icon elements depend on the flag, not on the address, so an empty address leaves an empty
  // href instead of dropping the style.
  EXPECT_THAT(BuildPlacemark(ReadPlace(source, 0, 0), "", true, ""),
              ::testing::HasSubstr("<href></href>"));
}

TEST(KmlBuilder, DocumentWithoutPlacemarksIsTheBareWrapper) {
  EXPECT_EQ(BuildDocument(""), "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder></Folder></kml>");
}

}  // namespace
}  // namespace merrowin
