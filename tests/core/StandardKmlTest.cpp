/*
 * Checks the standard form of the KML text, first as a whole document compared byte for byte, then
 * piece by piece for escaping, for places without a position and for the shared icon style.
 * StandardDocument joins the builders in the order the format needs: head with its styles, folder
 * opening, one placemark for each record, folder closing, document closing. The descriptions are
 * HTML inside a CDATA section, while names and links are plain XML text, so the two are escaped by
 * different rules.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "Tables.h"
#include "conversion/KmlBuilder.h"
#include "conversion/MakerSettings.h"
#include "conversion/StandardKml.h"

namespace merrowin {
namespace {

using testing::Fill;
using ::testing::HasSubstr;

// Defined before the two credits because they are built from it: variables at this level of a file
// are initialised from top to bottom.
const std::string kHome(kHomePage);
const std::string kPlainCredit = "制作工具开发:<a href=\"" + kHome +
                                 "\">website:" + std::string(kSiteHost) +
                                 ",Email:" + std::string(kContactEmail) + "</a>";
// A placemark with the custom icon carries this shorter credit in place of the plain one.
const std::string kIconCredit = "制作工具开发:<a href=\"" + kHome + "\">velmora</a>";

// The whole standard document of `source`, as the conversion joins it.
std::string StandardDocument(MemoryRecordSource& source, bool customIcon, std::string_view href) {
  // The style goes into the head, ahead of the folder, and is left empty without a custom icon, so
  // the plain document has no Style element at all.
  std::string document =
      StandardDocumentHead("places.xls", {},
                           customIcon ? SharedIconStyle("velmora", href) : std::string()) +
      StandardFolderOpening("Sheet1");
  // Back to the first record, since the same source is used for more than one document.
  source.MoveFirst();
  for (int i = 0; i < source.RecordCount(); ++i) {
    const Place place = ReadPlace(source, i, 3);
    // The table is built separately and handed in finished; the builder wraps it in the section
    // and adds the credit behind it.
    document += BuildStandardPlacemark(
        place, BuildDescriptionTable(place, 100, 100, TextEscaping::Html), customIcon);
    source.MoveNext();
  }
  document += StandardFolderClosing();
  return document += StandardDocumentClosing();
}

TEST(StandardKml, DocumentByteForByte) {
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度"},
       {{std::string("天安门"), 116.3975, 39.9087}, {std::string("外滩"), 121.4903, 31.2397}});
  // Spells out the expected placemark by hand, not through the builders. The coordinate texts
  // appear in the table, in LookAt and in Point, where longitude comes first and the height is 0.
  // The style reference, when there is one, stands between LookAt and Point.
  const auto placemark = [](const std::string& name, const std::string& lon, const std::string& lat,
                            const std::string& credit, const std::string& styleUrl) {
    return "<Placemark><name>" + name +
           "</name><description><![CDATA[<table width=\"200\" border=\"1\">"
           "<tr><td width=\"100\">名称</td><td width=\"100\">" +
           name +
           "</td></tr>"
           "<tr><td width=\"100\">经度</td><td width=\"100\">" +
           lon +
           "</td></tr>"
           "<tr><td width=\"100\">纬度</td><td width=\"100\">" +
           lat + "</td></tr></table>" + credit + "]]></description><LookAt><longitude>" + lon +
           "</longitude><latitude>" + lat +
           "</latitude><range>20000</range><tilt>0</tilt><heading>3</heading></LookAt>" + styleUrl +
           "<Point><coordinates>" + lon + "," + lat + ",0</coordinates></Point></Placemark>\n";
  };
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>places.xls</name>";
  const std::string folder = "<Folder><name>Sheet1</name>\n";
  const std::string tail = "</Folder></Document></kml>\n";
  const std::string style = "<styleUrl>#velmora</styleUrl>";
  struct Row {
    const char* name;
    bool customIcon;
    std::string expected;
  };
  // The custom icon changes three things together: a Style in the head, the shorter credit, and a
  // styleUrl in both placemarks. The rest must be identical.
  const Row rows[] = {
      {"plain", false,
       head + folder + placemark("天安门", "116.3975", "39.9087", kPlainCredit, "") +
           placemark("外滩", "121.4903", "31.2397", kPlainCredit, "") + tail},
      {"one shared style for the custom icon", true,
       head +
           "<Style id=\"velmora\"><IconStyle><Icon><href>files/pin.png</href></Icon></IconStyle>"
           "</Style>" +
           folder + placemark("天安门", "116.3975", "39.9087", kIconCredit, style) +
           placemark("外滩", "121.4903", "31.2397", kIconCredit, style) + tail},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(StandardDocument(source, row.customIcon, "files/pin.png"), row.expected);
  }
}

// The cell holds "]]>", which would end the CDATA section early if it were copied as it is.
// Escaping it as HTML turns the bracket into &gt;, and an "&amp;" the user typed becomes
// "&amp;amp;" so that it is shown as typed.
TEST(StandardKml, HostileTextStaysTextInsideTheSection) {
  MemoryRecordSource source;
  Fill(source, {"<b>\"字段\"</b>", "经度", "纬度"},
       {{std::string("<script>alert('x')</script> ]]> &amp;\r\n"), 1.0, 2.0}});
  // Just one field is described, so the header and the cell under test are the whole table.
  const Place place = ReadPlace(source, 0, 1);
  const std::string placemark =
      BuildStandardPlacemark(place, BuildDescriptionTable(place, 100, 100, TextEscaping::Html), false);
  // In the table both kinds of quotes are escaped too; in the name below they stay as they are.
  EXPECT_THAT(placemark, HasSubstr("<td width=\"100\">&lt;b&gt;&quot;字段&quot;&lt;/b&gt;</td>"));
  EXPECT_THAT(placemark,
              HasSubstr("<td width=\"100\">&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; ]]&gt; "
                        "&amp;amp;&#13;\n</td>"));
  // The name is plain XML text: a reader gets the cell back as it was, its carriage return too.
  EXPECT_THAT(
      placemark,
      HasSubstr("<name>&lt;script&gt;alert('x')&lt;/script&gt; ]]&gt; &amp;amp;&#13;\n</name>"));
  // One section, closed once, by the builder.
  EXPECT_EQ(placemark.find("]]>"), placemark.rfind("]]>"));
  // The credit is markup of the document's own and follows the table unescaped, still inside the
  // section.
  EXPECT_THAT(placemark, HasSubstr("</table>" + kPlainCredit + "]]></description>"));
}

// The workbook's file name and the sheet name come from the user and may hold characters XML
// reserves.
TEST(StandardKml, NamesInTheOpeningAreText) {
  EXPECT_EQ(StandardDocumentHead("a&b<1>\r.xls", {}, {}) + StandardFolderOpening("S&<\r"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>a&amp;b&lt;1&gt;&#13;.xls"
            "</name><Folder><name>S&amp;&lt;&#13;</name>\n");
  // An address with several query parameters contains a bare ampersand, which XML does not allow.
  EXPECT_THAT(SharedIconStyle("velmora", "a.png?x=1&y=<2>"),
              HasSubstr("<href>a.png?x=1&amp;y=&lt;2&gt;</href>"));
}

// One missing coordinate is enough to leave out both LookAt and Point, even though the latitude
// here is good. The placemark itself is still written, with its name and description.
TEST(StandardKml, ProblemPlaceHasNeitherViewNorPoint) {
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度"}, {{std::string("无经度"), Value{}, 39.08}});
  const Place place = ReadPlace(source, 0, 3);
  // Without a problem the comparison below would be testing the wrong case.
  ASSERT_FALSE(place.problems.empty());
  const std::string table = BuildDescriptionTable(place, 100, 100, TextEscaping::Html);
  // The time and the extended data are finished XML and go in unchanged; the look is a bare id and
  // gets its "#" from the builder.
  const PlacemarkExtras extras{"<TimeStamp><when>2024-05-01</when></TimeStamp>", "look1",
                               "<ExtendedData/>"};
  // The extras follow the description in a fixed order: time, style, data. The look is referenced
  // although customIcon is false, and the credit remains the plain one.
  EXPECT_EQ(BuildStandardPlacemark(place, table, false, extras),
            "<Placemark><name>无经度</name><description><![CDATA[" + table + kPlainCredit +
                "]]></description><TimeStamp><when>2024-05-01</when></TimeStamp>"
                "<styleUrl>#look1</styleUrl><ExtendedData/></Placemark>\n");
}

TEST(StandardKml, SharedIconStyleCarriesColourAndScale) {
  // The colour is in KML's own order, alpha first, as ValueColor::kml supplies it.
  EXPECT_EQ(SharedIconStyle("look2", "files/a.png", "ff7766cc", 1.4),
            "<Style id=\"look2\"><IconStyle><color>ff7766cc</color><scale>1.4</scale>"
            "<Icon><href>files/a.png</href></Icon></IconStyle></Style>");
  // Without a colour and a scale their elements are left out altogether, not written with default
  // values.
  EXPECT_EQ(SharedIconStyle("velmora", "p.png"),
            "<Style id=\"velmora\"><IconStyle><Icon><href>p.png</href></Icon></IconStyle></Style>");
}

}  // namespace
}  // namespace merrowin
