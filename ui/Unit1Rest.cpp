// The rest of a long sheet, read behind the grid that shows its first look.
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>
#include <new>
#include <optional>

#include "ui/BackgroundRead.h"
#include "ui/ChoicePanel.h"
#include "ui/ColumnChoiceBar.h"
#include "ui/ErrorBox.h"
#include "ui/MapBinding.h"
#include "ui/ProgressDialog.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/SheetChoiceBar.h"
#include "ui/SheetLine.h"
#include "ui/Unit1.h"

namespace merrowin::ui {
namespace {

int Percent(quint64 done, quint64 total) {
  return total == 0 ? 0 : static_cast<int>(std::min<quint64>(done, total) * 100 / total);
}

}  // namespace

void TForm1::WireRest() {
  rest_ = new BackgroundRead(this);
  connect(rest_, &BackgroundRead::progressed, this, [this](quint64 done, quint64 total) {
    Choices1->Line()->ShowReadingRest(Percent(done, total));
  });
  connect(rest_, &BackgroundRead::finished, this,
          [this] { CatchFailures([this] { RestArrived(); }); });
}

void TForm1::StartRest(const std::string& workbook, const SheetChoice& sheet) {
  rest_->Start(workbook, ReadRequest{sheet, {}, {}}, RestMapPlan());
  Choices1->Line()->ShowReadingRest(0);
}

MapPlan TForm1::RestMapPlan() const {
  return {placesChosenMeanwhile_ ? std::optional(Choices1->PlaceColumnsChosen()) : std::nullopt,
          Choices1->DatumChosen(), mainCore.Formats()};
}

void TForm1::RestArrived() {
  const std::string workbook = sheetWorkbook_;
  WholeSheet whole;
  try {
    whole = rest_->Take();
  } catch (...) {
    // Damage found late fails the open as a whole, as it would have before the first look.
    DataSource1->Empty();
    sheetWorkbook_.clear();
    openedWorkbook_.clear();
    SheetBar1->Clear();
    Choices1->Clear();
    try {
      throw;
    } catch (const std::bad_alloc&) {
      throw Failure(FailureKind::NotEnoughMemory, {workbook});
    }
  }
  const int before = DataSource1->columnCount();
  std::vector<int> widths;
  for (int column = 0; column < before; ++column) widths.push_back(DBGrid1->columnWidth(column));
  const int vertical = DBGrid1->verticalScrollBar()->value();
  const int horizontal = DBGrid1->horizontalScrollBar()->value();
  const std::optional<ColumnGuess> guess =
      placesChosenMeanwhile_ ? std::nullopt : std::optional(std::move(whole.guess));
  // The map and the problem count take the records read beside the window, unless what they
  // show changes meanwhile.
  restProblemCount_.emplace(whole.map.columns, static_cast<int>(whole.map.records.problems.size()));
  MapBinding1->OfferRecords(std::move(whole.map));
  const auto withdraw = qScopeGuard([this] {
    MapBinding1->WithdrawRecords();
    restProblemCount_.reset();
  });
  DataSource1->TakeWhole(std::move(whole.table));

  const int shown = DataSource1->columnCount();
  std::vector<std::string> headers;
  for (int field = 0; field < shown; ++field) headers.push_back(mainCore.FieldDisplayName(field));
  if (shown != before) {
    // A column filled only further down reset the grid: it looks as it did, the new column
    // as any just read.
    for (int column = 0; column < shown; ++column) {
      const auto at = static_cast<std::size_t>(column);
      DBGrid1->setColumnWidth(column, at < widths.size() ? widths[at] : kOpenedColumnWidth);
    }
    DBGrid1->verticalScrollBar()->setValue(vertical);
    DBGrid1->horizontalScrollBar()->setValue(horizontal);
    DBGrid1->FollowCursor();
    if (Edit3->text() == QString::number(before)) Edit3->setText(QString::number(shown));
  }
  if (!guess) {
    Choices1->Line()->ShowRestRead();
    return;
  }
  const QString sheet = SheetBar1->Box()->itemText(SheetBar1->ReadSheet());
  if (shown != before) {
    Choices1->SheetRead(sheet, headers, *guess);
  } else {
    // The 样式 row's choices stay; only the guess may see more now.
    Choices1->Line()->ShowRead(sheet, *guess, headers);
    Choices1->Columns()->ShowColumns(headers, guess->columns);
  }
  PlacesChosen();
}

bool TForm1::WaitForRest() {
  if (!rest_->Running()) return true;
  try {
    ProgressDialog progress(this, tr("正在读取其余的行…"), progressDelay_);
    rest_->Wait(progress);
  } catch (const ProgressCancelled&) {
    return false;
  }
  return mainCore.IsOpen();
}

}  // namespace merrowin::ui
