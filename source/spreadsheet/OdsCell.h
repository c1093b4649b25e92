#pragma once

#include "source/Value.h"
#include "source/package/XmlReader.h"

namespace merrowin::detail {

// Reads one table cell of an OpenDocument spreadsheet, from its start element through its
// end, and returns its value (empty when `keep` is false: the cell is covered by a merge).
Value ReadOdsCell(XmlReader& xml, bool keep);

}  // namespace merrowin::detail
