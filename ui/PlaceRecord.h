#pragma once

#include "conversion/Place.h"
#include "source/MemoryRecordSource.h"
#include "source/RecordAt.h"

namespace merrowin::ui {

// True when the source has the fields `columns` names for a place (its name and its
// coordinates), so its records can be placed at all; a sheet without them fails as a whole when
// converted.
bool CanPlaceRecords(const MemoryRecordSource& source, const PlaceColumns& columns);

// Record `record`'s place as the conversion reads it, without its description and without
// moving the source's cursor. The records must be placeable.
Place ReadPlaceAt(const MemoryRecordSource& source, int record, const PlaceColumns& columns);

}  // namespace merrowin::ui
