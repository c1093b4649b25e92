#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/Place.h"

namespace merrowin {

// The standard document's text before its first folder: the XML declaration, the KML 2.2 root
// and a Document named `documentName` (plain text); `legend`, when not empty, as the Document's
// description (HTML, put into a CDATA section); then `declarations`, the shared styles and the
// schema, as KML that is copied as it stands.
std::string StandardDocumentHead(std::string_view documentName, std::string_view legend,
                                 std::string_view declarations);

// A shared icon style: `Style` with id `id` (a plain name), an IconStyle of colour `color`
// (KML's aabbggrr, none for the icon's own) and scale `scale` (left out at 1) pointing at `href`.
std::string SharedIconStyle(std::string_view id, std::string_view href,
                            std::optional<std::string_view> color = std::nullopt,
                            double scale = 1);

// The opening of a Folder named `name` (plain text), a line break after it.
std::string StandardFolderOpening(std::string_view name);

// The end of a folder.
std::string_view StandardFolderClosing();

// The standard document's text after the last folder.
std::string_view StandardDocumentClosing();

// What a standard placemark carries besides its place and description, each already KML or
// empty.
struct PlacemarkExtras {
  std::string_view time;          // its TimeStamp or TimeSpan element
  std::string_view styleId;       // the shared style it uses; empty: the custom icon's, if any
  std::string_view extendedData;  // its ExtendedData element
};

// One standard Placemark of the place around `table`, built with TextEscaping::Html: its
// children in KML 2.2's order (name, description as one CDATA section, view, time, style
// reference, extended data, point), texts with carriage returns kept as "&#13;", and a line
// break after it. A place whose coordinates have a problem gets neither view nor point, so no
// reader puts it anywhere. `customIcon` chooses the credit, and the style "velmora" when
// `extras` names none.
std::string BuildStandardPlacemark(const Place& place, std::string_view table, bool customIcon,
                                   const PlacemarkExtras& extras = {});

}  // namespace merrowin
