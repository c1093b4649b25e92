#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/Place.h"

namespace merrowin {

// How field names and cell texts enter the description: HTML-escaped and then escaped as XML
// character data (the classic document), or HTML-escaped for a CDATA section (the standard
// document).
enum class TextEscaping { Xml, Html };

// The HTML table of the place's description fields.
std::string BuildDescriptionTable(const Place& place, std::int32_t fieldWidth,
                                  std::int32_t contentWidth,
                                  TextEscaping escaping = TextEscaping::Xml);

// The credit link that ends every description: the icon credit for custom-icon placemarks.
const std::string& PlacemarkCredit(bool customIcon, TextEscaping escaping);

// Appends the camera looking down at the point; the coordinate texts are already escaped.
void AppendLookAt(std::string& out, std::string_view longitude, std::string_view latitude);

// Appends the Point element; the coordinate texts are already escaped.
void AppendPoint(std::string& out, std::string_view longitude, std::string_view latitude);

// Appends the rest of a classic placemark after its name: camera, style reference for custom-icon
// placemarks, point, and the closing tag.
void AppendPlacemarkLocation(std::string& out, const Place& place, bool customIcon);

// One Placemark of the place around `table`; custom-icon placemarks carry an inline style
// pointing at `iconAddress`, which is read only for them.
std::string BuildPlacemark(const Place& place, std::string_view table, bool customIcon,
                           std::string_view iconAddress);

// The text before the first placemark and after the last.
std::string_view DocumentOpening();
std::string_view DocumentClosing();

// The whole document around the concatenated placemarks; takes them over so the document
// text exists once.
std::string BuildDocument(std::string placemarks);

}  // namespace merrowin
