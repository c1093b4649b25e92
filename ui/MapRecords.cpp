#include "ui/MapRecords.h"

#include <QString>
#include <algorithm>

namespace merrowin::ui {
namespace {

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

MapRecord MapRecordOf(const Place& place, int record) {
  if (!place.problems.empty() || !place.longitude.degrees || !place.latitude.degrees) {
    return {std::nullopt, true};
  }
  return {MapPoint{record, *place.longitude.degrees, *place.latitude.degrees,
                   QString::fromStdString(place.name)},
          false};
}

}  // namespace

bool CanPlaceRecords(const MemoryRecordSource& source, const PlaceColumns& columns) {
  return source.IsOpen() &&
         source.FieldCount() > std::max({columns.name, columns.longitude, columns.latitude});
}

MapRecord ReadMapRecord(const MemoryRecordSource& source, int record, const PlaceColumns& columns) {
  if (!CanPlaceRecords(source, columns) || record < 0 || record >= source.RecordCount()) return {};
  return MapRecordOf(ReadPlace(RecordAt(source, record), record, 0, columns), record);
}

MapRecords ReadMapRecords(const MemoryRecordSource& source, const PlaceColumns& columns) {
  MapRecords records;
  if (!CanPlaceRecords(source, columns)) return records;
  const int count = source.RecordCount();
  records.points.reserve(static_cast<std::size_t>(count));
  RecordAt view(source, 0);
  Place place;
  for (int record = 0; record < count; ++record) {
    view.SetRecord(record);
    ReadPlaceInto(place, view, record, 0, columns);
    MapRecord read = MapRecordOf(place, record);
    if (read.point) {
      records.points.push_back(std::move(*read.point));
    } else {
      records.problems.push_back(record);
    }
  }
  return records;
}

}  // namespace merrowin::ui
