#include "ui/RecordGrid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

#include "ui/ErrorBox.h"
#include "ui/RecordTableModel.h"

namespace merrowin::ui {
namespace {

// Room beside a row number, so it never touches the grid's first column.
constexpr int kNumberMargin = 4;

// Column titles read from the left like the cells, and a title wider than its column ends in
// an ellipsis rather than being cut off, whatever the style does with long titles.
class ColumnTitles final : public QHeaderView {
 public:
  explicit ColumnTitles(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the table view's own header: a click chooses the column, the current one stands out.
    setSectionsClickable(true);
    setHighlightSections(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    QStyleOptionHeader measured = *option;
    measured.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &measured, this).width();
    // The style draws the current column's title in bold.
    QFont font = this->font();
    font.setBold((option->state & QStyle::State_On) != 0);
    option->text = QFontMetrics(font).elidedText(option->text, Qt::ElideRight, room);
  }
};

// The record indicator, with the record's row in the spreadsheet beside it: the number the
// coordinate report and the problem tooltips name it by.
class RowNumbers final : public QHeaderView {
 public:
  explicit RowNumbers(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const QVariant row =
        model()->headerData(logicalIndex, Qt::Vertical, RecordTableModel::kSheetRowRole);
    if (!row.isValid()) return;
    option->text = option->text.isEmpty() ? row.toString()
                                          : option->text + QLatin1Char(' ') + row.toString();
  }
};

}  // namespace

RecordGrid::RecordGrid(RecordTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
  setHorizontalHeader(new ColumnTitles(this));
  setVerticalHeader(new RowNumbers(this));
  setModel(&model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(true);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Whole rows scroll, and every page starts with a whole row (see AlignTopRow).
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // One line per record, cut off at the column's edge, as a data grid shows them.
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  FixIndicatorWidth();
  connect(&model_, &QAbstractItemModel::modelReset, this, &RecordGrid::FollowCursor);
  // The row numbers need room for the last one.
  connect(&model_, &QAbstractItemModel::modelReset, this, &RecordGrid::FixIndicatorWidth);
  connect(&model_, &QAbstractItemModel::rowsInserted, this, &RecordGrid::FixIndicatorWidth);
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, &RecordGrid::FixIndicatorWidth);
  // After a removal the record that took the deleted one's place is current, whichever row the
  // view chose meanwhile.
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, &RecordGrid::FollowCursor);
}

void RecordGrid::FixIndicatorWidth() {
  // The record indicator keeps one width whichever mark it shows, so the cells never shift
  // when an edit starts or a record is appended.
  QHeaderView* indicator = verticalHeader();
  // The style draws the current record's mark and number in bold.
  QFont bold = indicator->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // Beside the mark, the number of the sheet's last row.
  const QString number = QString::number(model_.rowCount() + 1);
  int width = 0;
  for (const QString& mark : RecordTableModel::IndicatorMarks()) {
    QStyleOptionHeader option;
    option.initFrom(indicator);
    // The style measures the option's own text and font; the mark may come from a fallback
    // face wider than the one measured, so one digit is to spare.
    option.text = mark + QLatin1Char(' ') + number + QLatin1Char('0');
    option.fontMetrics = metrics;
    option.orientation = Qt::Vertical;
    const QSize text(metrics.horizontalAdvance(option.text) + kNumberMargin, metrics.height());
    width = std::max(
        width,
        style()->sizeFromContents(QStyle::CT_HeaderSection, &option, text, indicator).width());
  }
  indicator->setFixedWidth(width);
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
  if (GridKey(*event, nullptr)) {
    return;
  }
  const bool editing = state() == QAbstractItemView::EditingState;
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

bool RecordGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  // A problem's tooltip comes first; otherwise a text cut off at the column's edge is shown
  // whole.
  QString tip = index.data(Qt::ToolTipRole).toString();
  if (tip.isEmpty() && index.isValid()) {
    const QString text = index.data(Qt::DisplayRole).toString();
    const int room = visualRect(index).width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    if (fontMetrics().horizontalAdvance(text) > room) tip = text;
  }
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
  }
  return true;
}

bool RecordGrid::eventFilter(QObject* watched, QEvent* event) {
  // The cell editor sees keys first; those that act on the record or the window are the grid's.
  if (event->type() == QEvent::KeyPress && watched != viewport() &&
      watched == indexWidget(currentIndex())) {
    if (GridKey(static_cast<const QKeyEvent&>(*event), static_cast<QWidget*>(watched))) {
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

bool RecordGrid::GridKey(const QKeyEvent& event, QWidget* editor) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (event.key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
    DeleteCurrentRecord(editor);
    return true;
  }
  // Shift+Tab arrives as Backtab on most platforms.
  const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
  if (tab && (modifiers & Qt::ControlModifier)) {
    LeaveGrid(event.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier), editor);
    return true;
  }
  return false;
}

void RecordGrid::DeleteCurrentRecord(QWidget* editor) {
  // The question takes the focus, which would end the edit anyway; ending it first keeps the
  // typed text in the record whatever the answer.
  CloseEditorKeepingText(editor);
  CatchFailures([this] {
    if (model_.CurrentRow() >= 0 && model_.IsWhole() && ConfirmDeleteRecord()) {
      model_.DeleteCurrentRow();
    }
  });
}

void RecordGrid::LeaveGrid(bool forward, QWidget* editor) {
  CloseEditorKeepingText(editor);
  // The window's own focus chain, which the view's override would keep inside the grid.
  QWidget::focusNextPrevChild(forward);
}

void RecordGrid::CloseEditorKeepingText(QWidget* editor) {
  if (editor != nullptr) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!following_ && current.isValid() && current.row() != previous.row()) {
    CatchFailures([this, current] { model_.MoveCursor(current.row()); });
  }
}

void RecordGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  AlignTopRow();
}

void RecordGrid::updateGeometries() {
  QTableView::updateGeometries();
  AlignTopRow();
}

void RecordGrid::AlignTopRow() {
  // At the end of the range Qt lays the last row against the bottom edge and cuts the top one
  // (after Ctrl+End, for one); a data grid starts every page with a whole row instead.
  QHeaderView* rows = verticalHeader();
  const int wanted = rows->sectionPosition(rows->logicalIndex(verticalScrollBar()->value()));
  if (wanted >= 0 && rows->offset() != wanted) {
    rows->setOffset(wanted);
    viewport()->update();
    updateEditorGeometries();
  }
}

bool RecordGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) {
    return false;
  }
  if (QWidget* editor = indexWidget(index)) {
    editor->installEventFilter(this);
  }
  model_.SetCellEditorOpen(state() == QAbstractItemView::EditingState);
  return true;
}

void RecordGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  // Tab may already have opened the next cell's editor.
  model_.SetCellEditorOpen(state() == QAbstractItemView::EditingState);
}

void RecordGrid::editorDestroyed(QObject* editor) {
  QTableView::editorDestroyed(editor);
  model_.SetCellEditorOpen(state() == QAbstractItemView::EditingState);
}

}  // namespace merrowin::ui
