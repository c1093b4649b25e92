/*
 * Listens to the table model's signals and turns them into updates of the map view and the problem
 * strip. A reset or a change of place columns or datum goes through Reload, which replaces
 * everything, while edits, insertions and removals touch only the records concerned. The sorted
 * list problems_ is kept here and handed to the panel after it changes. Clicks travel the other
 * way through GoToRecord, which moves the grid's current cell.
 */
#include "ui/MapBinding.h"

#include <algorithm>

#include "ui/MapRecords.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapView.h"

namespace merrowin::ui {
namespace {

// A change to more rows than this at once (a locale change repaints every cell) is read again
// in one pass, which costs less than that many single updates.
constexpr int kReloadRows = 4096;

// The record number is left out, since the caller has already looked the point up by it.
bool SamePoint(const MapPoint& a, const MapPoint& b) {
  return a.longitude == b.longitude && a.latitude == b.latitude && a.name == b.name;
}

}  // namespace

MapBinding::MapBinding(const MemoryRecordSource& source, RecordTableModel& model, RecordGrid& grid,
                       MapPanel& panel, QObject* parent)
    : QObject(parent), source_(source), model_(model), grid_(grid), panel_(panel) {
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { Reload(true); });
  connect(&model_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                 const QList<int>& roles) {
            // Marks repainted after a change of columns are no new values.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) {
              RecordsChanged(topLeft.row(), bottomRight.row());
            }
          });
  connect(&model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { RecordsChanged(first, last); });
  connect(&model_, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) { RecordsRemoved(first, last); });
  // The record indicator changes whenever the cursor moves.
  connect(&model_, &QAbstractItemModel::headerDataChanged, this,
          [this](Qt::Orientation orientation) {
            if (orientation == Qt::Vertical) FollowCurrent();
          });
  connect(panel_.View(), &MapView::recordClicked, this, &MapBinding::GoToRecord);
  connect(&panel_, &MapPanel::problemRecordClicked, this, &MapBinding::GoToRecord);
  // Draws what the model already holds, for which no signal will come.
  Reload(true);
}

void MapBinding::GoToRecord(int record) {
  if (record < 0 || record >= model_.rowCount() || model_.columnCount() == 0) return;
  const QModelIndex current = grid_.currentIndex();
  const QModelIndex target = model_.index(record, current.isValid() ? current.column() : 0);
  grid_.setCurrentIndex(target);
  grid_.scrollTo(target);
}

void MapBinding::SetPlaces(const PlaceColumns& columns, Datum datum) {
  // A newly opened sheet is drawn already; reading a large one again for nothing would show.
  if (columns == columns_ && datum == datum_) return;
  // Both are stored before Reload, which reads with them and checks an offer against them.
  columns_ = columns;
  datum_ = datum;
  Reload(true);
}

void MapBinding::Reload(bool fit) {
  MapRecords records;
  // An offer is used once, and only if columns, datum and formats all match; otherwise the records
  // are read here and the offer stays in place.
  if (offered_ && offered_->columns == columns_ && offered_->datum == datum_ &&
      offered_->formats == source_.Formats()) {
    records = std::move(offered_->records);
    offered_.reset();
  } else {
    records = ReadMapRecords(source_, columns_, datum_);
  }
  problems_ = std::move(records.problems);
  MapView& view = *panel_.View();
  view.SetPoints(std::move(records.points));
  panel_.SetProblemRecords(problems_);
  if (fit) view.FitAll();
  view.SetCurrentRecord(model_.CurrentRow());
}

void MapBinding::RecordsChanged(int first, int last) {
  if (first < 0 || last < first) return;
  // Rows 0 to 4095 are updated singly, while 0 to 4096 are reloaded. The view is not refitted, so
  // the user's zoom stays.
  if (last - first >= kReloadRows) return Reload(false);
  MapView& view = *panel_.View();
  bool problemsChanged = false;
  for (int record = first; record <= last; ++record) {
    // An appended record nothing was typed into is never converted.
    const bool untouched = model_.HasUntouchedAppend() && record == model_.CurrentRow();
    // The empty MapRecord has neither point nor problem, so the new row gets no dot and is not
    // counted in the strip.
    const MapRecord read = untouched ? MapRecord{} : ReadMapRecord(source_, record, columns_, datum_);
    if (read.point) {
      // A negative slot means the record has no dot yet. An unchanged point is not set again.
      const std::ptrdiff_t slot = view.Points().SlotOf(record);
      if (slot < 0 || !SamePoint(view.Points().At(static_cast<std::size_t>(slot)), *read.point)) {
        view.SetPoint(*read.point);
      }
    } else {
      view.RemovePoint(record);
    }
    // SetProblem must run for every record; a short-circuiting || would skip it after the first
    // change.
    problemsChanged |= SetProblem(record, read.problem);
  }
  if (problemsChanged) panel_.SetProblemRecords(problems_);
}

void MapBinding::RecordsRemoved(int first, int last) {
  MapView& view = *panel_.View();
  // Goes backwards so that deleting one record does not shift the numbers of those still to be
  // deleted.
  for (int record = last; record >= first; --record) {
    view.DeleteRecord(record);
    SetProblem(record, false);
  }
  // The problems after the gap keep their records under new numbers.
  const int removed = last - first + 1;
  // With problems 2, 5 and 9 and records 4 to 6 deleted, the loop above has dropped 5; here 9
  // becomes 6, leaving 2 and 6.
  const auto after = std::upper_bound(problems_.begin(), problems_.end(), last);
  std::for_each(after, problems_.end(), [removed](int& record) { record -= removed; });
  panel_.SetProblemRecords(problems_);
  FollowCurrent();
}

void MapBinding::FollowCurrent() {
  const int record = model_.CurrentRow();
  MapView& view = *panel_.View();
  if (record != view.CurrentRecord()) view.SetCurrentRecord(record);
}

// Relies on problems_ being ascending for its binary search, and inserts at the found position to
// keep it so.
bool MapBinding::SetProblem(int record, bool problem) {
  const auto at = std::lower_bound(problems_.begin(), problems_.end(), record);
  const bool listed = at != problems_.end() && *at == record;
  if (listed == problem) return false;
  if (problem) {
    problems_.insert(at, record);
  } else {
    // Here the record is known to be listed, so the iterator points at it and not at the end.
    problems_.erase(at);
  }
  return true;
}

}  // namespace merrowin::ui
