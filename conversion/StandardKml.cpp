#include "conversion/StandardKml.h"

#include "conversion/KmlBuilder.h"
#include "conversion/XmlText.h"

namespace merrowin {

std::string StandardDocumentOpening(std::string_view documentName, std::string_view folderName,
                                    std::optional<std::string_view> iconHref) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>";
  AppendXmlText(out, documentName);
  out += "</name>";
  // One style for all placemarks instead of a copy in each.
  if (iconHref) {
    out += "<Style id=\"velmora\"><IconStyle><Icon><href>";
    AppendXmlText(out, *iconHref);
    out += "</href></Icon></IconStyle></Style>";
  }
  out += "<Folder><name>";
  AppendXmlText(out, folderName);
  out += "</name>\n";
  return out;
}

std::string_view StandardDocumentClosing() { return "</Folder></Document></kml>\n"; }

std::string BuildStandardPlacemark(const Place& place, std::string_view table,
                                   bool customIcon) {
  // The table's texts are HTML-escaped, so neither they nor the markup around them can hold
  // the "]]>" that would end the section early; readers hand the HTML over unchanged.
  std::string out = "<Placemark><description><![CDATA[";
  out += table;
  out += PlacemarkCredit(customIcon, TextEscaping::Html);
  out += "]]></description><name>";
  AppendXmlText(out, place.name);
  out += "</name>";
  AppendPlacemarkLocation(out, place, customIcon);
  out += '\n';
  return out;
}

}  // namespace merrowin
