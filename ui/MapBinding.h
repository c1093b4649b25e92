#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "conversion/Datum.h"
#include "conversion/Place.h"
#include "source/MemoryRecordSource.h"
#include "ui/MapRecords.h"

namespace merrowin::ui {

class MapPanel;
class RecordGrid;
class RecordTableModel;

// Keeps the map true to the records and the grid: a dot for every record whose coordinates the
// conversion would write without a problem, the others counted in the problem strip, the current
// record ringed. Opening a workbook redraws everything; an edit, an added or a deleted record
// changes only its own dot, so typing never waits for a large sheet. A click on a dot or on the
// strip makes that record current in the grid.
class MapBinding final : public QObject {
 public:
  // Follows `model` (over `source`) and `grid` on `panel`; all must outlive the binding.
  MapBinding(const MemoryRecordSource& source, RecordTableModel& model, RecordGrid& grid,
             MapPanel& panel, QObject* parent = nullptr);

  // Makes `record` current in the grid and scrolls the grid to it, keeping the column.
  void GoToRecord(int record);
  // Reads the places from `columns`, their points given on `datum`, and shows them all.
  void SetPlaces(const PlaceColumns& columns, Datum datum);
  // The source is about to hold the sheet `records` were read from: the next reading of every
  // record takes them instead, if it is for what they were read for.
  void OfferRecords(MapRecordsRead records) { offered_ = std::move(records); }
  // The records offered are no longer the source's.
  void WithdrawRecords() { offered_.reset(); }

 private:
  // Reads every record again; `fit` shows them all afterwards.
  void Reload(bool fit);
  // Reads the records `first`..`last` again after an edit or an addition.
  void RecordsChanged(int first, int last);
  // Records `first`..`last` were deleted and the later ones moved up.
  void RecordsRemoved(int first, int last);
  // Rings the grid's current record.
  void FollowCurrent();
  // Counts `record` as having a problem or not; true when that changed.
  bool SetProblem(int record, bool problem);

  const MemoryRecordSource& source_;
  RecordTableModel& model_;
  RecordGrid& grid_;
  MapPanel& panel_;
  PlaceColumns columns_;
  Datum datum_ = Datum::Wgs84;
  std::vector<int> problems_;  // ascending
  std::optional<MapRecordsRead> offered_;
};

}  // namespace merrowin::ui
