#include "ui/RecordGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "ui/ErrorBox.h"
#include "ui/RecordTableModel.h"

namespace merrowin::ui {

RecordGrid::RecordGrid(RecordTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
  setModel(&model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(true);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // One line per record, cut off at the column's edge, as a data grid shows them.
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  connect(&model_, &QAbstractItemModel::modelReset, this, &RecordGrid::FollowCursor);
}

void RecordGrid::FollowCursor() {
  const int row = model_.CurrentRow();
  if (row < 0 || model_.columnCount() == 0) {
    return;
  }
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  following_ = true;
  setCurrentIndex(model_.index(row, column));
  following_ = false;
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
  const bool editing = state() == QAbstractItemView::EditingState;
  if (!editing && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
    CatchFailures([this] {
      if (model_.CurrentRow() >= 0 && ConfirmDeleteRecord()) {
        model_.DeleteCurrentRow();
        FollowCursor();
      }
    });
    return;
  }
  if (!editing && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
      model_.columnCount() > 0 && currentIndex().row() == model_.rowCount() - 1) {
    if (!model_.HasUntouchedAppend()) {
      CatchFailures([this] {
        model_.AppendRow();
        FollowCursor();
      });
    }
    return;
  }
  if (!editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      currentIndex().isValid()) {
    edit(currentIndex());
    return;
  }
  QTableView::keyPressEvent(event);
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!following_ && current.isValid() && current.row() != previous.row()) {
    CatchFailures([this, current] { model_.MoveCursor(current.row()); });
  }
}

}  // namespace merrowin::ui
