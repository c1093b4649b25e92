#pragma once

#include "source/Value.h"
#include "source/package/XmlReader.h"
#include "source/ods/OdsStyles.h"

namespace merrowin::detail {

// Reads one table cell of an OpenDocument spreadsheet, from its start element through its
// end, and returns its value (empty when `keep` is false: the cell is covered by a merge);
// `styles` give the kind of a plain number, by the cell's style or else by `columnStyle`.
Value ReadOdsCell(XmlReader& xml, bool keep, const OdsStyles& styles, std::string_view columnStyle);

}  // namespace merrowin::detail
