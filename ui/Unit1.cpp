#include "ui/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "conversion/ConversionCommand.h"
#include "conversion/IntegerText.h"
#include "conversion/MakerSettings.h"
#include "source/LocaleFormats.h"
#include "ui/ChoicePanel.h"
#include "ui/CoordinateReport.h"
#include "ui/ErrorBox.h"
#include "ui/FileDialogs.h"
#include "ui/PictureLoader.h"
#include "ui/ProgressDialog.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"

namespace merrowin::ui {
namespace {

std::int32_t ReadInteger(const QLineEdit& edit) {
  return ParseIntegerText(edit.text().toStdString());
}

bool Contains(const QWidget* outer, const QWidget* inner) {
  return inner != nullptr && (inner == outer || outer->isAncestorOf(inner));
}

// Connects a control's signal to a handler through the one place that catches failures.
template <class Sender, class Signal>
void Wire(TForm1* form, Sender* sender, Signal signal, void (TForm1::*handler)()) {
  QObject::connect(sender, signal, form,
                   [form, handler] { CatchFailures([&] { (form->*handler)(); }); });
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), progressDelay_(kProgressDelay) {
  mainCore.SetLocaleFormats(ReadLocaleFormats());
  BuildControls();
  BuildMap();
  WireHandlers();
  Edit1->setFocus(Qt::OtherFocusReason);
}

// The focus moves while the children are destroyed; the handler must not see that.
TForm1::~TForm1() { disconnect(focusConnection_); }

void TForm1::WireHandlers() {
  Wire(this, SpeedButton1, &QToolButton::clicked, &TForm1::SpeedButton1Click);
  Wire(this, SpeedButton2, &QToolButton::clicked, &TForm1::SpeedButton2Click);
  Wire(this, SpeedButton3, &QToolButton::clicked, &TForm1::SpeedButton3Click);
  Wire(this, CheckBox1, &QCheckBox::toggled, &TForm1::CheckBox1Click);
  Wire(this, Button1, &QPushButton::clicked, &TForm1::Button1Click);
  WireChoices();
  Label3->installEventFilter(this);
  focusConnection_ = connect(
      qApp, &QApplication::focusChanged, this,
      [this](QWidget* old, QWidget* now) { CatchFailures([&] { FocusChanged(old, now); }); });
}

void TForm1::FocusChanged(QWidget* old, QWidget* now) {
  // Only a move to another control of this window is an exit; a dialog or another program
  // taking the focus is not.
  if (old == nullptr || now == nullptr || now->window() != this || old->window() != this) {
    return;
  }
  if (Contains(DBGrid1, old) && !Contains(DBGrid1, now)) {
    DataSource1->DropUntouchedAppend();
  }
  if (old == FieldWidth) {
    FieldWidthExit();
  } else if (old == ContentWidth) {
    ContentWidthExit();
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3) {
    switch (event->type()) {
      case QEvent::Enter:
        CatchFailures([this] { Label3MouseEnter(); });
        break;
      case QEvent::Leave:
        CatchFailures([this] { Label3MouseLeave(); });
        break;
      // The second press of a double click reaches a widget as a double-click event.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        CatchFailures([this] { Label3MouseDown(); });
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    mainCore.SetLocaleFormats(ReadLocaleFormats());
    if (DataSource1->rowCount() > 0 && DataSource1->columnCount() > 0) {
      emit DataSource1->dataChanged(
          DataSource1->index(0, 0),
          DataSource1->index(DataSource1->rowCount() - 1, DataSource1->columnCount() - 1));
    }
  }
  QWidget::changeEvent(event);
}

void TForm1::OpenChosenWorkbook(const QString& path) {
  Edit1->setText(path);
  // sheet1 as always; a workbook without one is read from its first sheet, and the sheet box
  // offers the others.
  ReadSheet(Edit1->text().toStdString(), SheetChoice{SheetChoice::Kind::SheetOneOrFirst});
}

void TForm1::SpeedButton1Click() {
  if (const auto path = ExecuteFileDialog(*OpenDialog1)) {
    OpenChosenWorkbook(*path);
  }
}

void TForm1::SpeedButton2Click() {
  if (const auto path = ExecuteFileDialog(*SaveDialog1)) {
    // The entry is known before the name shows, so the form follows both at once.
    dialogOutput_ = *path;
    dialogOutputForm_ = SaveDialogForm(*SaveDialog1);
    Edit2->setText(*path);
  }
}

void TForm1::SpeedButton3Click() {
  const auto path = ExecuteFileDialog(*OpenPictureDialog1);
  if (!path) {
    return;
  }
  Edit4->setText(FileNamePart(*path));
  Image1->setScaledContents(true);
  Image1->setPixmap(LoadPicture(*path));
  ShowIconOnMap();
}

void TForm1::CheckBox1Click() {
  Edit4->setEnabled(!Edit4->isEnabled());
  SetIconHint();
  SpeedButton3->setEnabled(!SpeedButton3->isEnabled());
  ShowIconOnMap();
}

void TForm1::FieldWidthExit() {
  FieldWidth->resize(std::max(0, ReadInteger(*FieldWidth)), FieldWidth->height());
}

void TForm1::ContentWidthExit() {
  ContentWidth->resize(std::max(0, ReadInteger(*ContentWidth)), ContentWidth->height());
}

void TForm1::Label3MouseEnter() {
  QPalette palette = Label3->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  Label3->setPalette(palette);
}

void TForm1::Label3MouseLeave() {
  QPalette palette = Label3->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  Label3->setPalette(palette);
}

void TForm1::Label3MouseDown() {
  const std::string address = std::string(kHomePage) + "/";
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

ConversionOptions TForm1::ReadOptions() const {
  ConversionOptions options;
  // The widths are read before the paths are tested: a bad width is reported first.
  options.fieldWidth = ReadInteger(*FieldWidth);
  options.contentWidth = ReadInteger(*ContentWidth);
  // Judged only when a record needs it, so a sheet without records never reports it.
  options.fieldCount = DeferredInteger(Edit3->text().toStdString());
  if (CheckBox1->isChecked()) options.iconAddress = Edit4->text().toStdString();
  options.workbookPath = Edit1->text().toStdString();
  options.outputPath = Edit2->text().toStdString();
  // The save dialog's entry decides the form of the name it gave; a name typed by hand takes
  // its form from its extension.
  if (Edit2->text() == dialogOutput_) options.form = dialogOutputForm_;
  Choices1->Apply(options);
  return options;
}

void TForm1::Button1Click() {
  DataSource1->CompleteEdit();
  // The grid follows the cursor wherever the conversion left it, a failure included, and
  // already while the completion message is up.
  const auto followCursor = [this] {
    DataSource1->CursorMoved();
    DBGrid1->FollowCursor();
  };
  const auto follow = qScopeGuard(followCursor);
  const ConversionOptions options = ReadOptions();
  const ConversionOutcome outcome = [&] {
    ProgressDialog progress(this, QStringLiteral("正在转换…"), progressDelay_);
    return RunConversion(options, mainCore, &progress);
  }();
  followCursor();
  const std::string_view message = OutcomeMessage(outcome);
  QString said = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  // In the same box: the datum chosen is said back, so a wrong choice shows at once.
  if (outcome.status == ConversionOutcome::Status::Converted && options.datum != Datum::Wgs84) {
    said += '\n' + QString::fromStdString(WindowDatumReport(options.datum, outcome.datumShifts));
  }
  ShowInfoMessage(said);
  if (!outcome.coordinateProblems.empty()) {
    ShowWarningMessage(QString::fromStdString(WindowProblemReport(outcome.coordinateProblems)));
  }
}

}  // namespace merrowin::ui
