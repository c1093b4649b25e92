#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "source/RecordSource.h"

namespace merrowin {

// The HTML table of the current record's first `fieldCount` fields (none when ≤ 0).
std::string BuildDescriptionTable(const RecordSource& source, std::int32_t fieldCount,
                                  std::int32_t fieldWidth, std::int32_t contentWidth);

// One Placemark of the current record around `table`; custom-icon placemarks carry an inline
// style pointing at `iconAddress`, which is read only for them.
std::string BuildPlacemark(const RecordSource& source, std::string_view table, bool customIcon,
                           std::string_view iconAddress);

// The text before the first placemark and after the last.
std::string_view DocumentOpening();
std::string_view DocumentClosing();

// The whole document around the concatenated placemarks; takes them over so the document
// text exists once.
std::string BuildDocument(std::string placemarks);

}  // namespace merrowin
