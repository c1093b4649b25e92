#include "ui/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "ui/BackgroundRead.h"
#include "ui/ChoicePanel.h"
#include "ui/CoordinateReport.h"
#include "ui/ErrorBox.h"
#include "ui/FailureText.h"
#include "ui/FileDialogs.h"
#include "ui/LargeOutputQuestion.h"
#include "ui/OutputFormat.h"
#include "ui/PictureLoader.h"
#include "ui/ProgressDialog.h"
#include "ui/Questions.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"

namespace merrowin::ui {
namespace {

// Enough records for the first screens of the grid at any window size, read in well under a
// second even from the end of a long zip member's first part.
constexpr std::uint32_t kFirstLookRecords = 500;

std::int32_t ReadInteger(const QLineEdit& edit) {
  return ParseIntegerText(edit.text().toStdString());
}

// Two names of one file: the same text, or the same file once links and dots are resolved.
bool SameFile(const QString& one, const QString& other) {
  if (one == other) return true;
  const QString canonical = QFileInfo(one).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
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

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      progressDelay_(kProgressDelay),
      largeOutputBytes_(kLargeOutputBytes),
      firstLookRecords_(kFirstLookRecords) {
  mainCore.SetLocaleFormats(ReadLocaleFormats());
  BuildControls();
  BuildMap();
  WireHandlers();
  Edit1->setFocus(Qt::OtherFocusReason);
}

// The focus moves while the children are destroyed; the handler must not see that. A rest
// still read is dropped before anything it could land on goes.
TForm1::~TForm1() {
  disconnect(focusConnection_);
  rest_->Abandon();
}

void TForm1::WireHandlers() {
  Wire(this, SpeedButton1, &QToolButton::clicked, &TForm1::SpeedButton1Click);
  Wire(this, SpeedButton2, &QToolButton::clicked, &TForm1::SpeedButton2Click);
  Wire(this, SpeedButton3, &QToolButton::clicked, &TForm1::SpeedButton3Click);
  Wire(this, CheckBox1, &QCheckBox::toggled, &TForm1::CheckBox1Click);
  Wire(this, Button1, &QPushButton::clicked, &TForm1::Button1Click);
  QObject::connect(Edit1, &QLineEdit::returnPressed, this,
                   [this] { CatchFailures([this] { OpenTypedWorkbook(); }); });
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
  if (watched == DesignedArea1 && event->type() == QEvent::Resize) ArrangeForSize();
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

void TForm1::closeEvent(QCloseEvent* event) {
  if (DataSource1->HasEdits() && !ConfirmDiscardEdits()) {
    event->ignore();
    return;
  }
  rest_->Abandon();
  QWidget::closeEvent(event);
}

bool TForm1::OpenChosenWorkbook(const QString& path) {
  if (DataSource1->HasEdits() && !ConfirmDiscardEdits()) return false;
  const QString before = Edit1->text();
  Edit1->setText(path);
  const std::string workbook = Edit1->text().toStdString();
  try {
    // sheet1 as always; a workbook without one is read from its first sheet, and the sheet box
    // offers the others.
    ReadSheet(workbook, SheetChoice{SheetChoice::Kind::SheetOneOrFirst});
  } catch (const ProgressCancelled&) {
    // Cancelled: the workbook open before is still open, and the box names it again.
    Edit1->setText(before);
    return false;
  } catch (...) {
    openedWorkbook_.clear();
    throw;
  }
  openedWorkbook_ = path;
  return true;
}

bool TForm1::OpenTypedWorkbook() {
  const QString typed = Edit1->text();
  if (typed.isEmpty() || (!openedWorkbook_.isEmpty() && SameFile(typed, openedWorkbook_))) {
    return true;
  }
  return OpenChosenWorkbook(typed);
}

void TForm1::SpeedButton1Click() {
  if (const auto path = ExecuteFileDialog(*OpenDialog1)) {
    OpenChosenWorkbook(*path);
  }
}

void TForm1::SpeedButton2Click() {
  SelectSaveDialogForm(*SaveDialog1, formatLink_->Form());
  // The first output goes beside the workbook unless the user goes elsewhere.
  const QString workbookFolder =
      openedWorkbook_.isEmpty() ? QString() : QFileInfo(openedWorkbook_).absolutePath();
  if (const auto path = ExecuteFileDialog(*SaveDialog1, workbookFolder)) {
    // The dialog itself does not ask before an existing file is chosen; this question does.
    if (QFileInfo(*path).isFile()) {
      if (!ConfirmReplace(*path)) return;
      confirmedOutput_ = *path;
    }
    // The entry chosen decides the form of the name the dialog returned.
    formatLink_->SetOutput(*path, SaveDialogForm(*SaveDialog1));
  }
}

void TForm1::SpeedButton3Click() {
  const auto path = ExecuteFileDialog(*OpenPictureDialog1);
  if (!path) {
    return;
  }
  chosenIcon_ = *path;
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

void TForm1::FieldWidthExit() { SetBoxWidth(*FieldWidth, ReadInteger(*FieldWidth)); }

void TForm1::ContentWidthExit() { SetBoxWidth(*ContentWidth, ReadInteger(*ContentWidth)); }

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

std::string TForm1::IconAddress(KmlForm form) const {
  const QString typed = Edit4->text();
  const bool chosen = !chosenIcon_.isEmpty() && typed == FileNamePart(chosenIcon_);
  return (chosen && form == KmlForm::Kmz ? chosenIcon_ : typed).toStdString();
}

void TForm1::OfferIconNextToOutput(const ConversionOptions& options) {
  if (!options.iconAddress || options.form == KmlForm::Kmz || options.outputPath.empty() ||
      chosenIcon_.isEmpty() || Edit4->text() != FileNamePart(chosenIcon_)) {
    return;
  }
  const QDir folder = QFileInfo(QString::fromStdString(options.outputPath)).absoluteDir();
  const QString target = folder.filePath(FileNamePart(chosenIcon_));
  if (QFileInfo::exists(target) || !QFileInfo::exists(chosenIcon_)) return;
  if (!OfferIconCopy(chosenIcon_, folder.path())) return;
  if (!QFile::copy(chosenIcon_, target)) {
    throw Failure(FailureKind::Worded, {tr("无法把图标复制到“%1”").arg(target).toStdString()});
  }
}

ConversionOptions TForm1::ReadOptions() const {
  ConversionOptions options;
  // The widths are read before the paths are tested: a bad width is reported first.
  options.fieldWidth = ReadInteger(*FieldWidth);
  options.contentWidth = ReadInteger(*ContentWidth);
  // Judged only when a record needs it, so a sheet without records never reports it.
  options.fieldCount = DeferredInteger(Edit3->text().toStdString());
  options.form = formatLink_->Form();
  if (CheckBox1->isChecked()) options.iconAddress = IconAddress(*options.form);
  options.workbookPath = Edit1->text().toStdString();
  options.outputPath = Edit2->text().toStdString();
  options.skipInvalid = SkipInvalidCheck->isChecked();
  Choices1->Apply(options);
  return options;
}

bool TForm1::MayReplace(const QString& path) {
  // A pipe or a device is written, not replaced.
  if (path.isEmpty() || path == confirmedOutput_ || !QFileInfo(path).isFile()) return true;
  if (!ConfirmReplace(path)) return false;
  confirmedOutput_ = path;
  return true;
}

void TForm1::Button1Click() {
  DataSource1->CompleteEdit();
  // A path typed into the box is what the user means to convert, not the workbook open before.
  if (!OpenTypedWorkbook()) return;
  // Every record is converted, so the rest of a long sheet must be in first.
  if (!WaitForRest()) return;
  // The grid follows the cursor wherever the conversion left it, a failure included, and
  // already while the completion message is up.
  const auto followCursor = [this] {
    DataSource1->CursorMoved();
    DBGrid1->FollowCursor();
  };
  const auto follow = qScopeGuard(followCursor);
  const ConversionOptions options = ReadOptions();
  if (!ConfirmLargeOutput(options, mainCore, largeOutputBytes_)) return;
  if (!MayReplace(Edit2->text())) return;
  OfferIconNextToOutput(options);
  const ConversionOutcome outcome = [&] {
    ProgressDialog progress(this, tr("正在转换…"), progressDelay_);
    try {
      return RunConversion(options, mainCore, &progress);
    } catch (const Failure& failure) {
      // With the count typed, so that a count beyond the sheet is told in those terms.
      throw ConversionFailure(failure, Edit3->text());
    }
  }();
  followCursor();
  if (outcome.status == ConversionOutcome::Status::Converted) confirmedOutput_ = Edit2->text();
  // The core's two outcome messages, in the window's words.
  QString said = outcome.status == ConversionOutcome::Status::PathsMissing
                     ? tr("目标文件和源文件不能为空，请重试")
                     : tr("转换完毕，欢迎使用");
  // In the same box: the datum chosen is said back, so a wrong choice shows at once.
  if (outcome.status == ConversionOutcome::Status::Converted && options.datum != Datum::Wgs84) {
    said += '\n' + QString::fromStdString(WindowDatumReport(options.datum, outcome.datumShifts));
  }
  ShowInfoMessage(said);
  if (!outcome.coordinateProblems.empty()) {
    ShowWarningMessage(QString::fromStdString(
        WindowProblemReport(outcome.coordinateProblems, options.skipInvalid)));
  }
}

}  // namespace merrowin::ui
