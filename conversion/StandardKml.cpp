#include "conversion/StandardKml.h"

#include "conversion/KmlBuilder.h"
#include "source/ValueText.h"
#include "conversion/XmlText.h"

namespace merrowin {

std::string StandardDocumentHead(std::string_view documentName, std::string_view legend,
                                 std::string_view declarations) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>";
  AppendExactXmlText(out, documentName);
  out += "</name>";
  if (!legend.empty()) {
    // Built from HTML-escaped texts, so it cannot hold the "]]>" that would end the section.
    out += "<description><![CDATA[";
    out += legend;
    out += "]]></description>";
  }
  out += declarations;
  return out;
}

std::string SharedIconStyle(std::string_view id, std::string_view href,
                            std::optional<std::string_view> color, double scale) {
  std::string out = "<Style id=\"";
  AppendHtmlText(out, id);
  out += "\"><IconStyle>";
  if (color) {
    out += "<color>";
    out += *color;
    out += "</color>";
  }
  if (scale != 1) {
    out += "<scale>";
    out += NumberText(scale, ".");
    out += "</scale>";
  }
  out += "<Icon><href>";
  AppendExactXmlText(out, href);
  out += "</href></Icon></IconStyle></Style>";
  return out;
}

std::string StandardFolderOpening(std::string_view name) {
  std::string out = "<Folder><name>";
  AppendExactXmlText(out, name);
  out += "</name>\n";
  return out;
}

std::string_view StandardFolderClosing() { return "</Folder>"; }

std::string_view StandardDocumentClosing() { return "</Document></kml>\n"; }

std::string BuildStandardPlacemark(const Place& place, std::string_view table, bool customIcon,
                                   const PlacemarkExtras& extras) {
  std::string out = "<Placemark><name>";
  AppendExactXmlText(out, place.name);
  // The table's texts are HTML-escaped, so neither they nor the markup around them can hold
  // the "]]>" that would end the section early; readers hand the HTML over unchanged.
  out += "</name><description><![CDATA[";
  out += table;
  out += PlacemarkCredit(customIcon, TextEscaping::Html);
  out += "]]></description>";
  // A point that would land somewhere else than meant is better left out: the record keeps
  // its name and description, and no reader misplaces it.
  const bool located = place.problems.empty();
  std::string longitude, latitude;
  if (located) {
    AppendExactXmlText(longitude, place.longitude.documentText);
    AppendExactXmlText(latitude, place.latitude.documentText);
    AppendLookAt(out, longitude, latitude);
  }
  out += extras.time;
  if (!extras.styleId.empty() || customIcon) {
    out += "<styleUrl>#";
    AppendExactXmlText(out, extras.styleId.empty() ? "velmora" : extras.styleId);
    out += "</styleUrl>";
  }
  out += extras.extendedData;
  if (located) AppendPoint(out, longitude, latitude);
  out += "</Placemark>\n";
  return out;
}

}  // namespace merrowin
