/*
 * Assembles the classic KML document as text, from the inside out. A description table goes into
 * BuildPlacemark, which adds the credit, the name and, for a custom icon, an inline style, then
 * leaves the camera, point and closing tag to AppendPlacemarkLocation. BuildDocument finally wraps
 * the joined placemarks. Names, coordinates and icon addresses are escaped here, but a finished
 * table is inserted as it stands, so it has to be built with the escaping of the document that
 * receives it.
 */
#include "conversion/KmlBuilder.h"

#include "conversion/IntegerText.h"
#include "conversion/MakerSettings.h"
#include "conversion/XmlText.h"

namespace merrowin {
namespace {

constexpr std::string_view kDocumentOpening =
    "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder>";
constexpr std::string_view kDocumentClosing = "</Folder></kml>";

template <TextEscaping escaping>
std::string Escaped(std::string_view text) {
  std::string out;
  if constexpr (escaping == TextEscaping::Xml) {
    AppendXmlText(out, text);
  } else {
    AppendHtmlText(out, text);
  }
  return out;
}

template <TextEscaping escaping>
const std::string& PlainCredit() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Each escaping has its own instance.
  static const std::string credit = "制作工具开发:<a href=\"" + Escaped<escaping>(kHomePage) +
                                    "\">website:" + Escaped<escaping>(kSiteHost) +
                                    ",Email:" + Escaped<escaping>(kContactEmail) + "</a>";
  return credit;
}

template <TextEscaping escaping>
const std::string& IconCredit() {
  static const std::string credit =
      "制作工具开发:<a href=\"" + Escaped<escaping>(kHomePage) + "\">velmora</a>";
  return credit;
}

}  // namespace

std::string BuildDescriptionTable(const Place& place, std::int32_t fieldWidth,
                                  std::int32_t contentWidth,
                                  TextEscaping escaping) {
  // Cell texts are HTML in either form: escaped for HTML, and in the classic form's character
  // data once more for XML, so no reader that hands the description on as HTML gets markup.
  const auto append = escaping == TextEscaping::Xml ? &AppendHtmlInXmlText : &AppendHtmlText;
  // Every row repeats both widths, so they are turned into text once, before the loop.
  const std::string fieldWidthText = IntegerText(fieldWidth);
  const std::string contentWidthText = IntegerText(contentWidth);
  // The table's width is the 32-bit sum, wrapping as the window's integers do.
  const auto tableWidth = static_cast<std::int32_t>(static_cast<std::uint32_t>(fieldWidth) +
                                                    static_cast<std::uint32_t>(contentWidth));
  // Widths 100 and 200 give 300; 2147483647 and 1 wrap to -2147483648. Adding as unsigned keeps
  // the overflow defined.
  std::string table = "<table width=\"" + IntegerText(tableWidth) + "\" border=\"1\">";
  // A place without fields yields a table with no rows.
  for (const DescriptionField& field : place.description) {
    table += "<tr><td width=\"";
    table += fieldWidthText;
    table += "\">";
    append(table, field.name);
    table += "</td><td width=\"";
    table += contentWidthText;
    table += "\">";
    append(table, field.text);
    table += "</td></tr>";
  }
  table += "</table>";
  return table;
}

const std::string& PlacemarkCredit(bool customIcon, TextEscaping escaping) {
  if (escaping == TextEscaping::Xml) {
    return customIcon ? IconCredit<TextEscaping::Xml>() : PlainCredit<TextEscaping::Xml>();
  }
  return customIcon ? IconCredit<TextEscaping::Html>() : PlainCredit<TextEscaping::Html>();
}

void AppendLookAt(std::string& out, std::string_view longitude, std::string_view latitude) {
  out += "<LookAt><longitude>";
  out += longitude;
  out += "</longitude><latitude>";
  out += latitude;
  // KML measures the range in metres, so the camera stands 20 km from the point.
  out += "</latitude><range>20000</range><tilt>0</tilt><heading>3</heading></LookAt>";
}

void AppendPoint(std::string& out, std::string_view longitude, std::string_view latitude) {
  out += "<Point><coordinates>";
  out += longitude;
  out += ',';
  out += latitude;
  // KML puts longitude first and altitude last: "116.4" and "39.9" become "116.4,39.9,0".
  out += ",0</coordinates></Point>";
}

void AppendPlacemarkLocation(std::string& out, const Place& place, bool customIcon) {
  // Each coordinate is written twice but escaped once.
  std::string longitude, latitude;
  AppendXmlText(longitude, place.longitude.documentText);
  AppendXmlText(latitude, place.latitude.documentText);
  AppendLookAt(out, longitude, latitude);
  // The reference has to match the style id written by BuildPlacemark, or the icon is not found.
  if (customIcon) out += "<styleUrl>#velmora</styleUrl>";
  AppendPoint(out, longitude, latitude);
  out += "</Placemark>";
}

std::string BuildPlacemark(const Place& place, std::string_view table, bool customIcon,
                           std::string_view iconAddress) {
  std::string out = "<Placemark><description>";
  // Copied without escaping; the table must already be in the Xml form, like the credit after it.
  out += table;
  out += PlacemarkCredit(customIcon, TextEscaping::Xml);
  out += "</description><name>";
  AppendXmlText(out, place.name);
  out += "</name>";
  if (customIcon) {
    out += "<Style id=\"velmora\"><IconStyle><Icon><href>";
    AppendXmlText(out, iconAddress);
    out += "</href></Icon></IconStyle></Style>";
  }
  AppendPlacemarkLocation(out, place, customIcon);
  return out;
}

std::string_view DocumentOpening() { return kDocumentOpening; }

std::string_view DocumentClosing() { return kDocumentClosing; }

std::string BuildDocument(std::string placemarks) {
  // In place where the capacity allows, so the document is not copied.
  placemarks.reserve(placemarks.size() + kDocumentOpening.size() + kDocumentClosing.size());
  // Inserting at the front shifts the placemarks within the reserved buffer; an empty string
  // simply gives a document with an empty folder.
  placemarks.insert(0, kDocumentOpening);
  placemarks += kDocumentClosing;
  return placemarks;
}

}  // namespace merrowin
