#pragma once

#include "conversion/Place.h"
#include "source/MemoryRecordSource.h"

namespace merrowin::ui {

// One record of a memory source seen as a source whose current record it is, so the
// conversion's own ReadPlace reads it while the grid's cursor stays where the user put it.
class RecordAt final : public RecordSource {
 public:
  RecordAt(const MemoryRecordSource& source, int record) : source_(source), record_(record) {}

  int FieldCount() const override { return source_.FieldCount(); }
  std::string FieldDisplayName(int field) const override { return source_.FieldDisplayName(field); }
  std::string FieldText(int field) const override { return source_.CellText(record_, field); }
  Value FieldValue(int field) const override { return source_.CellValue(record_, field); }
  int RecordCount() const override { return source_.RecordCount(); }
  // The view holds one record, so its cursor has nowhere to go.
  void MoveFirst() override {}
  void MoveNext() override {}

  void SetRecord(int record) { record_ = record; }

 private:
  const MemoryRecordSource& source_;
  int record_;
};

// True when the source has the fields `columns` names for a place (its name and its
// coordinates), so its records can be placed at all; a sheet without them fails as a whole when
// converted.
bool CanPlaceRecords(const MemoryRecordSource& source, const PlaceColumns& columns);

// Record `record`'s place as the conversion reads it, without its description and without
// moving the source's cursor. The records must be placeable.
Place ReadPlaceAt(const MemoryRecordSource& source, int record, const PlaceColumns& columns);

}  // namespace merrowin::ui
