#include "ui/RecordTableModel.h"

#include <QColor>
#include <QScopedValueRollback>
#include <algorithm>
#include <charconv>
#include <variant>

#include "source/Workbook.h"
#include "ui/CoordinateReport.h"
#include "ui/ErrorBox.h"
#include "ui/PlaceRecord.h"

namespace merrowin::ui {
namespace {

// What the grid's record indicator shows: the current record, being edited, or newly appended.
const QString kCurrentMark = QStringLiteral("\u25B6");
const QString kEditingMark = QStringLiteral("I");
const QString kAppendedMark = QStringLiteral("*");

// The background of a coordinate cell whose point would not land where meant.
const QColor kProblemBackground(255, 218, 218);

// The value a typed text stands for: a number stays a number when the text reads as one with
// the locale's decimal separator (so coordinates keep their "." in the KML), anything else is
// text, and an empty text empties the cell.
Value TypedValue(const Value& original, const std::string& text, const LocaleFormats& formats) {
  if (text.empty()) {
    return Value{};
  }
  if (std::holds_alternative<double>(original)) {
    const std::string& separator = formats.decimalSeparator;
    const auto at = separator.empty() ? std::string::npos : text.find(separator);
    std::string plain = text.substr(0, at);
    if (at != std::string::npos) {
      plain.push_back('.');
      plain.append(text, at + separator.size());
    }
    double number = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, number);
    if (error == std::errc() && stop == end) {
      return Value{number};
    }
  }
  return Value{text};
}

}  // namespace

RecordTableModel::RecordTableModel(MemoryRecordSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source) {}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_.IsOpen() ? 0 : source_.RecordCount();
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : source_.FieldCount();
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !checkIndex(index)) {
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return QString::fromStdString(source_.CellText(index.row(), index.column()));
  }
  if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
    // Checked for the one cell asked about: the view asks only for the cells it paints.
    if (const auto problem = CoordinateCellProblem(index)) {
      if (role == Qt::BackgroundRole) {
        return kProblemBackground;
      }
      return QString::fromStdString(ProblemTextChinese(*problem));
    }
  }
  return {};
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !checkIndex(index)) {
    return false;
  }
  bool done = false;
  // The delegate commits from inside Qt's event handling, so this is a handler of its own.
  CatchFailures([&] {
    MoveCursor(index.row());
    const std::string text = value.toString().toStdString();
    // Confirming a cell without changing its text changes nothing, whatever its kind.
    if (text == source_.CellText(index.row(), index.column())) {
      done = true;
      return;
    }
    source_.SetFieldValue(index.column(), TypedValue(source_.CellValue(index.row(), index.column()),
                                                     text, source_.Formats()));
    hasEdits_ = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // Either coordinate decides whether the other one is in trouble too (a swapped pair).
    const int longitude = columns_.longitude;
    const int latitude = columns_.latitude;
    if (!columns_.coordinates && (index.column() == longitude || index.column() == latitude) &&
        columnCount() > std::max(longitude, latitude)) {
      emit dataChanged(this->index(index.row(), std::min(longitude, latitude)),
                       this->index(index.row(), std::max(longitude, latitude)),
                       {Qt::BackgroundRole, Qt::ToolTipRole});
    }
    IndicatorChanged();
    done = true;
  });
  return done;
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !checkIndex(index)) {
    return Qt::NoItemFlags;
  }
  const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  return whole_ ? shown | Qt::ItemIsEditable : shown;
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical && role == kSheetRowRole && section >= 0 &&
      section < rowCount()) {
    return section + 2;
  }
  if (role != Qt::DisplayRole || section < 0) {
    return {};
  }
  if (orientation == Qt::Horizontal) {
    if (section >= columnCount()) {
      return {};
    }
    return QString::fromStdString(source_.FieldDisplayName(section));
  }
  if (section >= rowCount() || section != source_.CurrentRecord()) {
    return QString();
  }
  if (source_.AppendPending()) {
    return kAppendedMark;
  }
  return source_.Editing() || cellEditorOpen_ ? kEditingMark : kCurrentMark;
}

ColumnGuess RecordTableModel::OpenWorkbook(const std::string& path, Progress* progress,
                                           const SheetChoice& sheet,
                                           std::optional<std::uint32_t> recordLimit) {
  // The source is untouched while the new table is read, so a read the user cancels keeps
  // what was open; a read that fails leaves the grid empty.
  Table table;
  try {
    table = ReadWorkbook(path, ReadRequest{sheet, {}, recordLimit}, progress);
  } catch (const ProgressCancelled&) {
    throw;
  } catch (...) {
    Empty();
    throw;
  }
  ColumnGuess guess = GuessPlaceColumns(table);
  beginResetModel();
  hasEdits_ = false;
  // A sheet of exactly the limit reads again for nothing, but never shows as whole too soon.
  whole_ = !recordLimit || table.RecordCount() < *recordLimit;
  source_.Open(std::move(table));
  columns_ = guess.columns;
  endResetModel();
  return guess;
}

void RecordTableModel::TakeWhole(Table table) {
  const int current = source_.CurrentRecord();
  const int shown = rowCount();
  const int records = static_cast<int>(table.RecordCount());
  // The look is the sheet's beginning, so its rows stay as they are and the rest is added;
  // a column filled only further down changes every row's shape instead.
  if (static_cast<int>(table.FieldCount()) == columnCount() && records >= shown) {
    if (records > shown) beginInsertRows({}, shown, records - 1);
    source_.Open(std::move(table));
    source_.MoveTo(std::max(current, 0));
    whole_ = true;
    if (records > shown) endInsertRows();
  } else {
    beginResetModel();
    source_.Open(std::move(table));
    source_.MoveTo(std::max(current, 0));
    whole_ = true;
    endResetModel();
  }
  CursorMoved();
}

void RecordTableModel::Empty() {
  beginResetModel();
  source_.Close();
  hasEdits_ = false;
  whole_ = true;
  endResetModel();
}

void RecordTableModel::SetPlaceColumns(const PlaceColumns& columns) {
  columns_ = columns;
  if (rowCount() > 0 && columnCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::BackgroundRole, Qt::ToolTipRole});
  }
}

void RecordTableModel::MoveCursor(int row) {
  if (removingRows_ || row == source_.CurrentRecord()) {
    return;
  }
  const int previous = source_.CurrentRecord();
  if (source_.AppendPending()) {
    CompleteEdit();
  }
  source_.MoveTo(row);
  if (previous >= 0 && previous < rowCount()) {
    emit headerDataChanged(Qt::Vertical, previous, previous);
  }
  IndicatorChanged();
}

void RecordTableModel::AppendRow() {
  if (!whole_) return;
  CompleteEdit();
  const int row = rowCount();
  beginInsertRows({}, row, row);
  source_.AppendRecord();
  endInsertRows();
  CursorMoved();
}

void RecordTableModel::DeleteCurrentRow() {
  const int row = source_.CurrentRecord();
  if (row < 0 || !whole_) {
    return;
  }
  if (HasUntouchedAppend()) {
    RemoveUntouchedAppend();
    return;
  }
  const QScopedValueRollback removing(removingRows_, true);
  beginRemoveRows({}, row, row);
  source_.DeleteRecord();
  hasEdits_ = true;
  endRemoveRows();
  CursorMoved();
}

void RecordTableModel::CompleteEdit() {
  if (HasUntouchedAppend()) {
    RemoveUntouchedAppend();
    return;
  }
  if (source_.Editing()) {
    source_.Post();
    IndicatorChanged();
  }
}

void RecordTableModel::DropUntouchedAppend() {
  if (HasUntouchedAppend()) {
    RemoveUntouchedAppend();
  }
}

void RecordTableModel::CursorMoved() {
  if (rowCount() > 0) {
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  }
}

QStringList RecordTableModel::IndicatorMarks() {
  return {kCurrentMark, kEditingMark, kAppendedMark};
}

void RecordTableModel::SetCellEditorOpen(bool open) {
  if (open != cellEditorOpen_) {
    cellEditorOpen_ = open;
    IndicatorChanged();
  }
}

std::optional<CoordinateProblem> RecordTableModel::CoordinateCellProblem(
    const QModelIndex& index) const {
  const int column = index.column();
  const int row = index.row();
  const bool coordinateCell = columns_.coordinates ? column == *columns_.coordinates
                                                   : column == columns_.longitude ||
                                                         column == columns_.latitude;
  // A sheet without the place's columns fails as a whole when converted; an appended record
  // nothing was typed into is never converted.
  if (!coordinateCell || !CanPlaceRecords(source_, columns_) ||
      (HasUntouchedAppend() && row == source_.CurrentRecord())) {
    return std::nullopt;
  }
  const auto problems = RowProblems(row);
  if (columns_.coordinates) {
    // Both coordinates stand in this one cell: whatever is wrong with them is wrong with it.
    if (problems.empty()) return std::nullopt;
    return problems.front();
  }
  const CoordinateAxis axis =
      column == columns_.longitude ? CoordinateAxis::Longitude : CoordinateAxis::Latitude;
  for (const CoordinateProblem& problem : problems) {
    if (problem.kind == CoordinateProblemKind::Swapped || problem.axis == axis) {
      return problem;
    }
  }
  return std::nullopt;
}

std::vector<CoordinateProblem> RecordTableModel::RowProblems(int row) const {
  if (columns_.coordinates) return ReadPlaceAt(source_, row, columns_).problems;
  return CheckCoordinates(
      source_.CellValue(row, columns_.longitude), source_.CellValue(row, columns_.latitude),
      [&](CoordinateAxis axis) {
        return source_.CellText(
            row, axis == CoordinateAxis::Longitude ? columns_.longitude : columns_.latitude);
      });
}

int RecordTableModel::ProblemRecordCount() const {
  if (!CanPlaceRecords(source_, columns_)) return 0;
  int count = 0;
  const int rows = rowCount();
  for (int row = 0; row < rows; ++row) {
    if (HasUntouchedAppend() && row == source_.CurrentRecord()) continue;
    if (!RowProblems(row).empty()) ++count;
  }
  return count;
}

void RecordTableModel::RemoveUntouchedAppend() {
  const int row = rowCount() - 1;
  const QScopedValueRollback removing(removingRows_, true);
  beginRemoveRows({}, row, row);
  source_.Cancel();
  endRemoveRows();
  CursorMoved();
}

void RecordTableModel::IndicatorChanged() {
  const int row = source_.CurrentRecord();
  if (row >= 0 && row < rowCount()) {
    emit headerDataChanged(Qt::Vertical, row, row);
  }
}

}  // namespace merrowin::ui
