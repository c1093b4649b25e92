#pragma once

#include <QTableView>

namespace merrowin::ui {

class RecordTableModel;

// The preview grid: a table view whose current row is the source's current record. Down on the
// last row appends a record, Ctrl+Delete deletes the current one after a confirmation, and
// Enter starts editing a cell.
class RecordGrid final : public QTableView {
 public:
  // The grid shows `model`, which must outlive it.
  RecordGrid(RecordTableModel& model, QWidget* parent);

  // Puts the view's current row on the source's current record, keeping the column.
  void FollowCursor();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  RecordTableModel& model_;
  bool following_ = false;
};

}  // namespace merrowin::ui
