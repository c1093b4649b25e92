#pragma once

#include <optional>
#include <string_view>

namespace merrowin {

// The forms a conversion can write.
enum class KmlForm {
  Classic,   // the KML 2.0 document in UTF-16LE with a byte-order mark, inline styles
  Standard,  // KML 2.2 in UTF-8: one shared style, descriptions in CDATA sections
  Kmz,       // the standard document as doc.kml in a zip, a local icon packed with it
};

// The form a file name asks for: ".kmz" in any letter case means Kmz, anything else Classic.
KmlForm FormOfFileName(std::string_view path);

// The form called "classic", "standard" or "kmz"; none for any other name.
std::optional<KmlForm> KmlFormNamed(std::string_view name);

}  // namespace merrowin
