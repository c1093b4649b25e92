#include "conversion/KmlBuilder.h"

#include "conversion/IntegerText.h"
#include "conversion/MakerSettings.h"
#include "conversion/XmlText.h"

namespace merrowin {
namespace {

constexpr std::string_view kDocumentOpening = "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder>";
constexpr std::string_view kDocumentClosing = "</Folder></kml>";

std::string Escaped(std::string_view text) {
  std::string out;
  AppendXmlText(out, text);
  return out;
}

const std::string& PlainCredit() {
  static const std::string credit = "制作工具开发:<a href=\"" + Escaped(kHomePage) + "\">website:" +
                                    Escaped(kSiteHost) + ",Email:" + Escaped(kContactEmail) + "</a>";
  return credit;
}

const std::string& IconCredit() {
  static const std::string credit = "制作工具开发:<a href=\"" + Escaped(kHomePage) + "\">velmora</a>";
  return credit;
}

}  // namespace

std::string BuildDescriptionTable(const RecordSource& source, std::int32_t fieldCount,
                                  std::int32_t fieldWidth, std::int32_t contentWidth) {
  const std::string fieldWidthText = IntegerText(fieldWidth);
  const std::string contentWidthText = IntegerText(contentWidth);
  std::string rows;
  for (std::int32_t i = 0; i < fieldCount; ++i) {
    rows += "<tr><td width=\"";
    rows += fieldWidthText;
    rows += "\">";
    AppendXmlText(rows, source.FieldDisplayName(i));
    rows += "</td><td width=\"";
    rows += contentWidthText;
    rows += "\">";
    AppendXmlText(rows, source.FieldText(i));
    rows += "</td></tr>";
  }
  // The table's width is the 32-bit sum, wrapping as the window's integers do.
  const auto tableWidth = static_cast<std::int32_t>(static_cast<std::uint32_t>(fieldWidth) +
                                                    static_cast<std::uint32_t>(contentWidth));
  return "<table width=\"" + IntegerText(tableWidth) + "\" border=\"1\">" + rows + "</table>";
}

std::string BuildPlacemark(const RecordSource& source, std::string_view table, bool customIcon,
                           std::string_view iconAddress) {
  // Fields are read in the order they appear in the text: it decides which failure is seen.
  std::string out = "<Placemark><description>";
  out += table;
  out += customIcon ? IconCredit() : PlainCredit();
  out += "</description><name>";
  AppendXmlText(out, source.FieldText(0));
  out += "</name>";
  if (customIcon) {
    out += "<Style id=\"velmora\"><IconStyle><Icon><href>";
    AppendXmlText(out, iconAddress);
    out += "</href></Icon></IconStyle></Style>";
  }
  out += "<LookAt><longitude>";
  AppendXmlText(out, source.FieldCoordinateText(1));
  out += "</longitude><latitude>";
  AppendXmlText(out, source.FieldCoordinateText(2));
  out += "</latitude><range>20000</range><tilt>0</tilt><heading>3</heading></LookAt>";
  if (customIcon) out += "<styleUrl>#velmora</styleUrl>";
  out += "<Point><coordinates>";
  AppendXmlText(out, source.FieldCoordinateText(1));
  out += ',';
  AppendXmlText(out, source.FieldCoordinateText(2));
  out += ",0</coordinates></Point></Placemark>";
  return out;
}

std::string BuildDocument(std::string placemarks) {
  // In place: with the capacity the caller reserved, the document never exists twice.
  placemarks.reserve(placemarks.size() + kDocumentOpening.size() + kDocumentClosing.size());
  placemarks.insert(0, kDocumentOpening);
  placemarks += kDocumentClosing;
  return placemarks;
}

}  // namespace merrowin
