#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "ui/RecordGrid.h"
#include "ui/Unit1.h"

using merrowin::ui::TForm1;

namespace {

bool ListShows() { return QApplication::activePopupWidget() != nullptr; }

// Types `text` into the dialog's name box until its completion list shows. The dialog reads
// folders in the background and the list only comes up on a key typed after that, so the last
// key is typed again meanwhile, as a user would.
void TypeUntilListed(QDialog& dialog, const QString& text) {
  TypeKeys(&dialog, text);
  for (int attempt = 0; attempt < 100 && !ListShows(); ++attempt) {
    QTest::qWait(50);
    PressKey(&dialog, Qt::Key_Backspace);
    TypeKeys(&dialog, text.right(1));
  }
}

// Waits until the dialog has the keyboard, as a window manager gives it to a new dialog (the
// offscreen platform does not always).
bool ActivateDialog(QDialog& dialog) {
  dialog.activateWindow();
  return QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; });
}

// Plays a user who types a name into the file dialog's name box, a beginning first and then
// the rest, and presses Enter while the completion list still shows.
std::function<void(QDialog&)> TypeNameWithCompletion(const QString& start, const QString& rest) {
  return [start, rest](QDialog& dialog) {
    QVERIFY(ActivateDialog(dialog));
    TypeUntilListed(dialog, start);
    TypeUntilListed(dialog, rest);
    QVERIFY(ListShows());
    PressKey(&dialog, Qt::Key_Return);
  };
}

// The room a caption needs in a title bar: its text in bold beside an icon and three buttons,
// each as wide as the bar is high, about twice the text's height. Qt's own allowance (50
// pixels) cuts "Merrowin" under common window managers.
int CaptionRoom(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(caption) + 4 * 2 * metrics.height();
}

}  // namespace

// Real dialogs, answered with keys: afterwards the window has the focus where it was, no list
// of a dialog is left on screen, and leaving a control runs its exit handler.
class DialogFocusTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<DialogScript> dialogs_;

 private slots:
  void init() {
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActiveWindow(*form_));
  }

  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  void typedWorkbookNameLeavesTheFocusInPlace() {
    ClickOn(form_->FieldWidth);
    PressKey(form_->FieldWidth, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(form_->FieldWidth, QStringLiteral("250"));
    dialogs_->Drive(TypeNameWithCompletion(kFixtures + "pla", "ces.xls"));
    ClickOn(form_->SpeedButton1);
    QCOMPARE(form_->Edit1->text(), kFixtures + "places.xls");
    QCOMPARE(form_->DBGrid1->model()->rowCount(), 5);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), form_->FieldWidth);
    PressKey(form_->FieldWidth, Qt::Key_Tab);
    QCOMPARE(form_->FieldWidth->width(), 250);
    QCOMPARE(QApplication::focusWidget(), form_->ContentWidth);
    QVERIFY(dialogs_->Messages().empty());
  }

  void untouchedNewRowGoesWhenTheGridIsLeftAfterADialog() {
    dialogs_->ChooseFile(kFixtures + "places.xls");
    ClickOn(form_->SpeedButton1);
    merrowin::ui::RecordGrid* grid = form_->DBGrid1;
    ClickOn(grid->viewport(), grid->visualRect(grid->model()->index(4, 0)).center());
    PressKey(grid, Qt::Key_Down);
    QCOMPARE(grid->model()->rowCount(), 6);
    QTemporaryDir folder;
    QFile earlier(folder.filePath(QStringLiteral("route-old.kml")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    // "route" while route-old.kml is listed; the dialog adds the default extension.
    dialogs_->Drive(TypeNameWithCompletion(folder.path() + "/rou", "te"));
    ClickOn(form_->SpeedButton2);
    QCOMPARE(form_->Edit2->text(), folder.filePath(QStringLiteral("route.kml")));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), grid);
    // A dialog is no exit from the grid; a click on another control is.
    QCOMPARE(grid->model()->rowCount(), 6);
    ClickOn(form_->Edit2);
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(grid->model()->rowCount(), 5);
  }

  void messageBoxesFitTheirCaption_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addRow("information") << "information"
                                 << "Merrowin"
                                 << "转换完毕，欢迎使用";
    QTest::addRow("error") << "error"
                           << "Merrowin"
                           << "'1x' is not a valid integer value.";
    QTest::addRow("confirmation") << "confirmation"
                                  << "Confirm"
                                  << "Delete record?";
  }

  void messageBoxesFitTheirCaption() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QTemporaryDir folder;
    dialogs_->ChooseFile(kFixtures + "places.xls");
    ClickOn(form_->SpeedButton1);
    form_->Edit2->setText(folder.filePath(QStringLiteral("out.kml")));
    int width = 0;
    dialogs_->Drive([&width](QDialog& dialog) {
      QVERIFY(ActivateDialog(dialog));
      width = dialog.width();
      // Esc answers every one of them; for the question it is Cancel.
      PressKey(&dialog, Qt::Key_Escape);
    });
    QWidget* control = nullptr;
    if (box == "confirmation") {
      control = form_->DBGrid1;
      ClickOn(control, QPoint(60, 10));
      PressKey(control, Qt::Key_Delete, Qt::ControlModifier);
    } else {
      form_->FieldWidth->setText(box == "error" ? QStringLiteral("1x") : QStringLiteral("100"));
      control = form_->Button1;
      ClickOn(control);
    }
    QCOMPARE(dialogs_->MessageTexts(), QStringList({text}));
    QCOMPARE(dialogs_->Messages().front().title, caption);
    QVERIFY2(width >= CaptionRoom(caption),
             qPrintable(QString("%1 < %2").arg(width).arg(CaptionRoom(caption))));
    QCOMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(form_->DBGrid1->model()->rowCount(), 5);
  }
};

QTEST_MAIN(DialogFocusTest)
#include "DialogFocusTest.moc"
