#pragma once

#include <QTableView>

namespace merrowin::ui {

class RecordTableModel;

// The preview grid: a table view whose current row is the source's current record. Down on the
// last row appends a record, Ctrl+Delete deletes the current one after a confirmation, Enter
// starts editing a cell, Tab moves between cells and Ctrl+Tab leaves the grid. Beside the
// record indicator stands each record's row in the sheet; a double click on a column's edge
// fits the column to its texts, and a text the column cuts off shows whole in a tooltip.
class RecordGrid final : public QTableView {
 public:
  // The grid shows `model`, which must outlive it.
  RecordGrid(RecordTableModel& model, QWidget* parent);

  // Puts the view's current row on the source's current record, keeping the column.
  void FollowCursor();
  // Starts editing a cell, as the view's own edit does.
  using QTableView::edit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A cell's tooltip: its coordinate problem, or else its text when the column cuts it off.
  bool viewportEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void editorDestroyed(QObject* editor) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  // Handles the keys that mean the same in a cell editor and on the grid; true when handled.
  bool GridKey(const QKeyEvent& event, QWidget* editor);
  void DeleteCurrentRecord(QWidget* editor);
  void LeaveGrid(bool forward, QWidget* editor);
  void CloseEditorKeepingText(QWidget* editor);
  void AlignTopRow();
  void FixIndicatorWidth();

  RecordTableModel& model_;
  bool following_ = false;
};

}  // namespace merrowin::ui
