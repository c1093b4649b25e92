#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <string>

#include "conversion/ColumnGuess.h"
#include "conversion/CoordinateCheck.h"
#include "conversion/Place.h"
#include "source/MemoryRecordSource.h"
#include "source/Progress.h"
#include "source/SheetChoice.h"

namespace merrowin::ui {

// The preview grid's view of the record source. It copies nothing: every cell is read from the
// source when the view asks, and edits go straight into the source's pending edit. Every change
// of rows passes through here, so the views hear of it.
class RecordTableModel final : public QAbstractTableModel {
 public:
  // The row header's role for the record's row in the spreadsheet (the header is row 1), the
  // number the coordinate report names it by.
  static constexpr int kSheetRowRole = Qt::UserRole + 1;

  // The model reads and edits `source`, which must outlive it.
  explicit RecordTableModel(MemoryRecordSource& source, QObject* parent = nullptr);

  // Records of the source; 0 for a valid parent or a closed source.
  int rowCount(const QModelIndex& parent = {}) const override;
  // Fields of the source; 0 for a valid parent.
  int columnCount(const QModelIndex& parent = {}) const override;
  // The cell's value text (pending edit included) for the display and edit roles; a coordinate
  // cell with a problem (in the place columns) gets a light red background and the problem as
  // its tooltip.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Puts the typed text into the record's pending edit, moving the cursor there first.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Cells are editable.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Column titles are the fields' display names; row headers show the record indicator, and
  // give the sheet's row number for kSheetRowRole.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Opens the worksheet `sheet` of the workbook at `path` into the source as one reset; on
  // failure the grid is empty. `progress` hears the reading, and may let the grid paint
  // meanwhile. Returns where the sheet's places seem to be, and marks the cells from there.
  // With `recordLimit`, only that many records are read: a first look, which IsWhole tells
  // apart from a sheet that had no more.
  ColumnGuess OpenWorkbook(const std::string& path, Progress* progress = nullptr,
                           const SheetChoice& sheet = {},
                           std::optional<std::uint32_t> recordLimit = {});
  // False while the grid shows a first look at a longer sheet: it offers no editing then, so
  // nothing typed is lost when the whole sheet takes its place.
  bool IsWhole() const { return whole_; }
  // Puts the whole sheet in place of the first look, the current record kept; the rows the
  // look showed stay where they are unless the whole sheet has more columns.
  void TakeWhole(Table table);
  // Empties the grid, as a failed open does.
  void Empty();
  // Marks the coordinate problems of the places read from `columns`.
  void SetPlaceColumns(const PlaceColumns& columns);
  const PlaceColumns& MarkedPlaceColumns() const { return columns_; }
  // Makes `row` the current record; leaving a record completes its edit. Ignored while rows
  // are being removed.
  void MoveCursor(int row);
  // Adds an empty record after the last one and makes it current.
  void AppendRow();
  // Deletes the current record; an appended record not yet posted is simply dropped.
  void DeleteCurrentRow();
  // Posts the pending edit; an appended record nothing was typed into is dropped instead.
  void CompleteEdit();
  // Drops an appended record nothing was typed into, as when the grid loses the focus.
  void DropUntouchedAppend();
  // The source's current record, −1 when there is none.
  int CurrentRow() const { return source_.CurrentRecord(); }
  // True while an appended record nothing was typed into is pending.
  bool HasUntouchedAppend() const { return source_.AppendPending() && !source_.EditChanged(); }
  // True once a cell was changed or a record deleted since the workbook was opened: the edits
  // live only here, so closing or opening another workbook loses them.
  bool HasEdits() const { return hasEdits_; }
  // Records whose coordinates have a problem: those the conversion would report (or skip).
  int ProblemRecordCount() const;
  // Tells the views that the cursor or the pending edit changed behind the model's back.
  void CursorMoved();
  // Every mark the record indicator can show.
  static QStringList IndicatorMarks();
  // A view opened or closed a cell editor on the current record; while one is open the record
  // indicator shows the record as being edited.
  void SetCellEditorOpen(bool open);

 private:
  std::optional<CoordinateProblem> CoordinateCellProblem(const QModelIndex& index) const;
  // The problems of the record's coordinates; the record has both coordinate fields.
  std::vector<CoordinateProblem> RowProblems(int row) const;
  void RemoveUntouchedAppend();
  void IndicatorChanged();

  MemoryRecordSource& source_;
  PlaceColumns columns_;
  bool cellEditorOpen_ = false;
  bool hasEdits_ = false;
  bool whole_ = true;
  // Set while rows are being removed: views move their current row away from the removed one
  // then, and that must not move the cursor off the record being deleted.
  bool removingRows_ = false;
};

}  // namespace merrowin::ui
