#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/Place.h"

namespace merrowin {

// The standard document's text before the first placemark: the XML declaration, the KML 2.2
// root, a Document named `documentName` holding the one shared icon style when `iconHref` is
// given, and a Folder named `folderName`, each name as plain text.
std::string StandardDocumentOpening(std::string_view documentName, std::string_view folderName,
                                    std::optional<std::string_view> iconHref);

// The standard document's text after the last placemark.
std::string_view StandardDocumentClosing();

// One standard Placemark of the place around `table`, built with TextEscaping::Html:
// the classic elements in the classic order, the description one CDATA section, no inline
// style, and a line break after it.
std::string BuildStandardPlacemark(const Place& place, std::string_view table,
                                   bool customIcon);

}  // namespace merrowin
