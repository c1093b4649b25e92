// The sheet, column, datum and 样式 choices of the window, and reading a sheet with them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <new>

#include "conversion/IntegerText.h"
#include "source/Workbook.h"
#include "ui/BackgroundRead.h"
#include "ui/ChoicePanel.h"
#include "ui/ErrorBox.h"
#include "ui/MapBinding.h"
#include "ui/OutputFormat.h"
#include "ui/ProgressDialog.h"
#include "ui/Questions.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/SheetChoiceBar.h"
#include "ui/Unit1.h"

namespace merrowin::ui {
namespace {

// In the designed row of the workbook box, between its button and the 表格设置 group.
const QRect kSheetBarPlace(372, 8, 152, 22);

}  // namespace

void TForm1::BuildChoices() {
  SheetBar1 = new SheetChoiceBar(this);
  SheetBar1->setGeometry(kSheetBarPlace);
  // Worded like the designed labels beside it.
  SheetBar1->Label()->setFont(Label4->font());
  // After the designed controls' own order: then the sheet, then the choices above the map.
  setTabOrder(CheckBox1, SheetBar1->Box());
  // Until a list is chosen the description shows the first 字段数 columns; a count that is no
  // number shows them all, as the conversion will say when it reads it.
  Choices1 = new ChoicePanel(
      [this] {
        try {
          return ParseIntegerText(Edit3->text().toStdString());
        } catch (const std::exception&) {
          return DataSource1->columnCount();
        }
      },
      this);
}

void TForm1::WireChoices() {
  connect(SheetBar1, &SheetChoiceBar::sheetChosen, this,
          [this](int index) { CatchFailures([&] { SheetChosen(index); }); });
  connect(Choices1, &ChoicePanel::placesChosen, this, [this] {
    placesChosenMeanwhile_ = true;
    if (rest_->Running()) rest_->PlanMap(RestMapPlan());
    CatchFailures([this] { PlacesChosen(); });
  });
  WireRest();
  // The 格式 box follows the output name, so one link covers both.
  const auto formChosen = [this] {
    SetStandardFormChosen(formatLink_->Form() != KmlForm::Classic);
  };
  connect(FormatCombo, &QComboBox::currentIndexChanged, this, formChosen);
  formChosen();
}

void TForm1::ReadSheet(const std::string& workbook, const SheetChoice& sheet) {
  // The choices offer what the grid holds: nothing once reading failed.
  auto clear = qScopeGuard([this] {
    sheetWorkbook_.clear();
    SheetBar1->Clear();
    Choices1->Clear();
  });
  // A rest still read for what was open would land on what is read now.
  const bool restWasRead = rest_->Running();
  rest_->Abandon();
  ColumnGuess guess;
  try {
    ProgressDialog progress(this, tr("正在读取工作簿…"), progressDelay_);
    guess = DataSource1->OpenWorkbook(workbook, &progress, sheet, firstLookRecords_);
  } catch (const ProgressCancelled&) {
    clear.dismiss();  // what was open stays open, and so do its choices
    if (restWasRead) rest_->StartAgain();
    throw;
  } catch (const std::bad_alloc&) {
    // Read to be converted: the same words as when the conversion itself runs out.
    throw Failure(FailureKind::NotEnoughMemory, {workbook});
  }
  const int shown = DataSource1->columnCount();
  Edit3->setText(QString::number(shown));
  for (int column = 0; column < shown; ++column) {
    DBGrid1->setColumnWidth(column, kOpenedColumnWidth);
  }
  const std::vector<std::string> worksheets = ListWorksheets(workbook);
  const int read = static_cast<int>(FindChosenSheet(sheet, worksheets).value_or(0));
  std::vector<std::string> headers;
  for (int field = 0; field < shown; ++field) headers.push_back(mainCore.FieldDisplayName(field));
  clear.dismiss();
  sheetWorkbook_ = workbook;
  SheetBar1->ShowWorksheets(worksheets, read);
  Choices1->SheetRead(SheetBar1->Box()->itemText(read), headers, guess);
  MapBinding1->SetPlaces(Choices1->PlaceColumnsChosen(), Choices1->DatumChosen());
  placesChosenMeanwhile_ = false;
  if (!DataSource1->IsWhole()) StartRest(workbook, sheet);
}

void TForm1::SheetChosen(int index) {
  const QString sheet = SheetBar1->Box()->itemText(index);
  if (DataSource1->HasEdits() && !ConfirmDiscardEdits()) {
    SheetBar1->ShowReadSheet();
    return;
  }
  try {
    ReadSheet(sheetWorkbook_, SheetChoice::Numbered(static_cast<std::size_t>(index) + 1));
  } catch (const ProgressCancelled&) {
    SheetBar1->ShowReadSheet();
  }
}

void TForm1::PlacesChosen() {
  const PlaceColumns columns = Choices1->PlaceColumnsChosen();
  DataSource1->SetPlaceColumns(columns);
  MapBinding1->SetPlaces(columns, Choices1->DatumChosen());
}

void TForm1::SetStandardFormChosen(bool standard) { Choices1->SetStandardFormChosen(standard); }


}  // namespace merrowin::ui
