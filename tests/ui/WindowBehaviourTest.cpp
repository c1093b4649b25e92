// The window as a desktop program: the 格式 box, the keyboard, resizing, the grid's columns and
// row numbers, stopping long work, skipping bad records, the icon's path and the dialogs'
// folders. Driven through key presses and clicks.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <memory>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "ui/MapSide.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/Unit1.h"

using merrowin::ui::TForm1;

namespace {

// A workbook of `rows` records, large enough that its work can be caught under way.
QString MakeLargeWorkbook(const QTemporaryDir& folder, int rows) {
  const QString workbook = folder.filePath(QStringLiteral("large.xls"));
  const int status = QProcess::execute(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral(MERROWIN_SOURCE_DIR "/bench/make_workbook.py"), workbook, QString::number(rows)});
  return status == 0 ? workbook : QString();
}

}  // namespace

class WindowBehaviourTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<DialogScript> dialogs_;
  QTemporaryDir folder_;

  void OpenWithBrowseButton(const QString& workbook) {
    dialogs_->ChooseFile(workbook);
    ClickOn(form_->SpeedButton1);
  }

  // Chooses an entry of the 格式 box with the keyboard, as a user tabbing to it does.
  void ChooseForm(int entry) {
    form_->FormatCombo->setFocus(Qt::TabFocusReason);
    PressKey(form_->FormatCombo, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) PressKey(form_->FormatCombo, Qt::Key_Down);
  }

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

  // ---- the 格式 box

  void formatBoxFollowsTheName() {
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("经典 KML"));
    QCOMPARE(form_->FormatCombo->count(), 3);
    TypeInto(form_->Edit2, folder_.filePath(QStringLiteral("a.kml")));
    ChooseForm(2);
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("KMZ 压缩包"));
    QCOMPARE(form_->Edit2->text(), folder_.filePath(QStringLiteral("a.kmz")));
    ChooseForm(1);
    QCOMPARE(form_->Edit2->text(), folder_.filePath(QStringLiteral("a.kml")));
    // Renaming keeps the form chosen; only the extension .kmz switches it.
    TypeInto(form_->Edit2, folder_.filePath(QStringLiteral("renamed.kml")));
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("标准 KML"));
    TypeInto(form_->Edit2, folder_.filePath(QStringLiteral("packed.KMZ")));
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("KMZ 压缩包"));
    TypeInto(form_->Edit2, folder_.filePath(QStringLiteral("back.kml")));
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("标准 KML"));
    // What the box shows is what is written.
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    ClickOn(form_->Button1);
    QVERIFY(FileBytes(folder_.filePath(QStringLiteral("back.kml")))
                .startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The save dialog opens on the box's entry.
    dialogs_->ChooseFile(folder_.filePath(QStringLiteral("chosen.kml")));
    ClickOn(form_->SpeedButton2);
    QCOMPARE(form_->SaveDialog1->selectedNameFilter(),
             QStringLiteral("KML 文件，UTF-8 标准格式(*.kml)"));
  }

  void formatBoxIsRemembered() {
    ChooseForm(2);
    form_ = std::make_unique<TForm1>();
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("KMZ 压缩包"));
    QVERIFY(ShowActiveWindow(*form_));
    ChooseForm(1);
    form_ = std::make_unique<TForm1>();
    QCOMPARE(form_->FormatCombo->currentText(), QStringLiteral("标准 KML"));
  }

  // ---- the keyboard

  void shortcuts() {
    dialogs_->ChooseFile(kFixtures + QStringLiteral("places.xls"));
    PressKey(form_->Edit1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs_->FileDialogsShown(), 1);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("8"));
    const QString output = folder_.filePath(QStringLiteral("keys.kml"));
    dialogs_->ChooseFile(output);
    PressKey(form_->Edit1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(form_->Edit2->text(), output);
    PressKey(form_->Edit1, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(dialogs_->MessageTexts(), QStringList({"转换完毕，欢迎使用"}));
    QVERIFY(QFile::exists(output));
  }

  void browseButtonsFollowTheirBoxes() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    PressKey(form_->Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->SpeedButton1);
    // Space on the focused button opens the dialog (cancelled here).
    PressKey(form_->SpeedButton1, Qt::Key_Space);
    QCOMPARE(dialogs_->FileDialogsShown(), 1);
    PressKey(form_->SpeedButton1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    PressKey(form_->Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    PressKey(form_->Edit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->SpeedButton2);
    PressKey(form_->SpeedButton2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->FormatCombo);
  }

  void everyControlHasAnAccessibleName() {
    for (QWidget* control : form_->findChildren<QWidget*>()) {
      if (control->window() != form_.get() || control->parentWidget() == nullptr) continue;
      const bool isControl =
          qobject_cast<QLineEdit*>(control) != nullptr ||
          qobject_cast<QAbstractButton*>(control) != nullptr ||
          qobject_cast<QComboBox*>(control) != nullptr ||
          control == form_->DBGrid1;
      const bool onTheWindow = control->parentWidget() == form_->DesignedArea1 ||
                               control->parentWidget() == form_->GroupBox1;
      if (!isControl || !onTheWindow) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      QVERIFY(accessible != nullptr);
      QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
               qPrintable(control->metaObject()->className()));
    }
  }

  // ---- resizing

  // The designed controls' panel, left of the map.
  QRect DesignedPanel() const {
    return {form_->DesignedArea1->mapTo(form_.get(), QPoint(0, 0)), form_->DesignedArea1->size()};
  }

  void largerWindowGivesTheGridTheRoom() {
    QCOMPARE(form_->DesignedArea1->size(), QSize(765, 347));
    QCOMPARE(form_->DBGrid1->geometry(), QRect(8, 96, 753, 225));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    const int mapWidth = form_->MapSide1->width();
    form_->resize(form_->width() + 400, 800);
    // The grid and the map share the new width; the grid takes all the new height.
    const int wider = form_->DesignedArea1->width() - 765;
    QVERIFY2(wider > 100, qPrintable(QString::number(wider)));
    QCOMPARE(form_->MapSide1->width(), mapWidth + 400 - wider);
    QVERIFY(form_->MapSide1->width() > mapWidth + 100);
    QCOMPARE(form_->DBGrid1->geometry(), QRect(8, 96, 753 + wider, 225 + 453));
    QCOMPARE(form_->Label3->y(), 328 + 453);
    QCOMPARE(form_->SkipInvalidCheck->y(), 326 + 453);
    QCOMPARE(form_->Button1->geometry(), QRect(424, 64, 75, 25));
    QCOMPARE(form_->GroupBox1->geometry(), QRect(528, 0, 233, 97));
    // Dragging the splitter gives the grid the map's room.
    form_->Splitter1->setSizes({form_->DesignedArea1->width() + 50, form_->MapSide1->width() - 50});
    QCOMPARE(form_->DBGrid1->width(), 753 + wider + 50);
    // Smaller than designed is not possible: every control stays whole, beside the map.
    form_->resize(400, 250);
    QCOMPARE(form_->size(), form_->minimumSize());
    QCOMPARE(form_->DesignedArea1->size(), QSize(765, 347));
    QCOMPARE(form_->DBGrid1->geometry(), QRect(8, 96, 753, 225));
    QVERIFY(form_->MapSide1->width() > 0);
    for (QWidget* control : form_->DesignedArea1->findChildren<QWidget*>()) {
      if (control->parentWidget() != form_->DesignedArea1 || !control->isVisible()) continue;
      QVERIFY2(form_->DesignedArea1->rect().contains(control->geometry()),
               qPrintable(control->metaObject()->className()));
    }
  }

  void wideWidthBoxStaysInsideTheWindow() {
    QLineEdit* box = form_->FieldWidth;
    ClickOn(box);
    PressKey(box, Qt::Key_A, Qt::ControlModifier);
    // Wider than the group; as wide as fits beside the map on the smallest screen allowed for.
    TypeKeys(box, QStringLiteral("250"));
    PressKey(box, Qt::Key_Tab);
    QCOMPARE(box->width(), 250);
    const QRect inWindow(box->mapTo(form_.get(), QPoint(0, 0)), box->size());
    QVERIFY(DesignedPanel().contains(inWindow));
    QVERIFY(form_->GroupBox1->rect().contains(box->geometry()));
    // The grid keeps its designed size; the panel grew for the box, and the map beside it
    // stays in the window.
    QCOMPARE(form_->DBGrid1->geometry(), QRect(8, 96, 753, 225));
    const QRect map(form_->MapSide1->mapTo(form_.get(), QPoint(0, 0)), form_->MapSide1->size());
    QVERIFY(map.left() > inWindow.right());
    QVERIFY(form_->rect().contains(map));
    // A width past any screen stops at the window's edge.
    ClickOn(box);
    PressKey(box, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(box, QStringLiteral("30000"));
    PressKey(box, Qt::Key_Tab);
    QVERIFY2(box->width() < 30000, qPrintable(QString::number(box->width())));
    QVERIFY(DesignedPanel().contains(QRect(box->mapTo(form_.get(), QPoint(0, 0)), box->size())));
  }

  // ---- the grid

  void gridShowsCutTextsRowNumbersAndFitsColumns() {
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    merrowin::ui::RecordGrid* grid = form_->DBGrid1;
    QCOMPARE(grid->columnWidth(6), 40);
    // 备注 of the first record is cut at 40 px: its tooltip shows it whole.
    const QRect cell = grid->visualRect(grid->model()->index(0, 6));
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("明清两代的皇家宫殿"));
    // A column as wide as a short text shows no tooltip.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    grid->setColumnWidth(0, 200);
    const QRect wide = grid->visualRect(grid->model()->index(0, 0));
    QHelpEvent none(QEvent::ToolTip, wide.center(), grid->viewport()->mapToGlobal(wide.center()));
    QApplication::sendEvent(grid->viewport(), &none);
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
    // A double click on the column's right edge fits it to its texts.
    QHeaderView* titles = grid->horizontalHeader();
    const int edge = titles->sectionViewportPosition(6) + titles->sectionSize(6) - 1;
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, QPoint(edge, titles->height() / 2));
    QVERIFY2(grid->columnWidth(6) > 100, qPrintable(QString::number(grid->columnWidth(6))));
    // Each record's row in the sheet stands beside the indicator.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      QCOMPARE(grid->model()->headerData(row, Qt::Vertical,
                                         merrowin::ui::RecordTableModel::kSheetRowRole),
               QVariant(row + 2));
    }
    QVERIFY(grid->verticalHeader()->width() >
            QFontMetrics(grid->verticalHeader()->font()).horizontalAdvance(QStringLiteral("\u25B6 6")));
  }

  // ---- stopping long work

  void cancellingKeepsWhatWasThere_data() {
    QTest::addColumn<bool>("converting");
    QTest::addColumn<int>("how");  // 0 the 取消 button, 1 Esc, 2 the close button
    QTest::addRow("opening, 取消") << false << 0;
    QTest::addRow("opening, Esc") << false << 1;
    QTest::addRow("opening, close button") << false << 2;
    QTest::addRow("converting, 取消") << true << 0;
    QTest::addRow("converting, Esc") << true << 1;
  }

  void cancellingKeepsWhatWasThere() {
    QFETCH(bool, converting);
    QFETCH(int, how);
    const QString large = MakeLargeWorkbook(folder_, 3000);
    QVERIFY(!large.isEmpty());
    const QString places = kFixtures + QStringLiteral("places.xls");
    const QString output = folder_.filePath(QStringLiteral("kept.kml"));
    QVERIFY(WriteFile(output, "old"));
    OpenWithBrowseButton(converting ? large : places);
    if (converting) {
      // The rest of the sheet is in first: otherwise 转换 waits for it, and the cancel would
      // end that wait rather than the conversion.
      QTRY_COMPARE(form_->mainCore.RecordCount(), 3000);
      TypeInto(form_->Edit2, output);
      dialogs_->Press(QStringLiteral("替换"));
    }
    form_->SetProgressDelay(std::chrono::milliseconds(0));
    // Armed last, so that it fires in the work's first report, with the dialog up.
    bool cancelSeen = false;
    QTimer::singleShot(0, form_.get(), [&] {
      auto* dialog = form_->findChild<QProgressDialog*>();
      if (dialog == nullptr) return;
      cancelSeen = true;
      if (how == 0) {
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancel"));
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("取消"));
        QTest::mouseClick(cancel, Qt::LeftButton);
      } else if (how == 1) {
        QTest::keyClick(dialog, Qt::Key_Escape);
      } else {
        dialog->close();
      }
    });
    if (converting) {
      form_->Button1->click();
      QCOMPARE(FileBytes(output), QByteArray("old"));
      QVERIFY(QDir(folder_.path()).entryList({QStringLiteral(".kept.kml.*")},
                                              QDir::Files | QDir::Hidden).isEmpty());
    } else {
      dialogs_->ChooseFile(large);
      form_->SpeedButton1->click();
      QCOMPARE(form_->Edit1->text(), places);
      QCOMPARE(form_->mainCore.RecordCount(), 5);
    }
    QVERIFY(cancelSeen);
    // Nothing to tell: only the replace question was asked.
    QCOMPARE(dialogs_->Messages().size(), static_cast<std::size_t>(converting ? 1 : 0));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // ---- skipping bad records

  void skipInvalidLeavesProblemRecordsOut() {
    OpenWithBrowseButton(kFixtures + QStringLiteral("coordinate_problems.xls"));
    // Counted before converting.
    QCOMPARE(form_->ProblemCount->text(), QStringLiteral("坐标有误的记录：11 条"));
    QVERIFY(!form_->SkipInvalidCheck->isChecked());
    ClickOn(form_->SkipInvalidCheck);
    QVERIFY(form_->SkipInvalidCheck->isChecked());
    const QString output = folder_.filePath(QStringLiteral("skipped.kml"));
    TypeInto(form_->Edit2, output);
    ClickOn(form_->Button1);
    QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
    QVERIFY(dialogs_->MessageTexts().at(1).startsWith(
        QStringLiteral("以下 11 条记录的坐标有问题，没有写入：")));
    const QByteArray bytes = FileBytes(output);
    const QString kml = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                           (bytes.size() - 2) / 2);
    QVERIFY(!kml.contains(QStringLiteral("<name>上海</name>")));
    QVERIFY(!kml.contains(QStringLiteral("<name>哈尔滨</name>")));
    QVERIFY(kml.contains(QStringLiteral("<Placemark>")));
  }

  void problemCountFollowsEdits() {
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    QCOMPARE(form_->ProblemCount->text(), QString());
    OpenWithBrowseButton(kFixtures + QStringLiteral("coordinate_problems.xls"));
    QCOMPARE(form_->ProblemCount->text(), QStringLiteral("坐标有误的记录：11 条"));
    // 上海 (the sheet's row 4) has no longitude; typing one mends it.
    merrowin::ui::RecordGrid* grid = form_->DBGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 1));
    PressKey(grid, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    TypeText(editor, QStringLiteral("121.47"));
    PressKey(editor, Qt::Key_Return);
    QTRY_COMPARE(form_->ProblemCount->text(), QStringLiteral("坐标有误的记录：10 条"));
  }

  // ---- the icon's path

  void chosenIconKeepsItsFullPath_data() {
    QTest::addColumn<int>("form");       // entry of the 格式 box
    QTest::addColumn<QString>("answer");  // to the copy offer; empty: none expected
    QTest::addColumn<bool>("copied");
    QTest::addRow("kmz packs it") << 2 << QString() << false;
    QTest::addRow("kml, copy") << 0 << "复制" << true;
    QTest::addRow("kml, don't copy") << 1 << "不复制" << false;
  }

  void chosenIconKeepsItsFullPath() {
    QFETCH(int, form);
    QFETCH(QString, answer);
    QFETCH(bool, copied);
    QTemporaryDir icons;
    const QString icon = icons.filePath(QStringLiteral("pin.png"));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(icon));
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    ClickOn(form_->CheckBox1);
    dialogs_->ChooseFile(icon);
    ClickOn(form_->SpeedButton3);
    QCOMPARE(form_->Edit4->text(), QStringLiteral("pin.png"));
    ChooseForm(form);
    QTemporaryDir outputs;
    const QString output =
        outputs.filePath(form == 2 ? QStringLiteral("icon.kmz") : QStringLiteral("icon.kml"));
    TypeInto(form_->Edit2, output);
    if (!answer.isEmpty()) dialogs_->Press(answer);
    ClickOn(form_->Button1);
    QVERIFY2(dialogs_->MessageTexts().contains(QStringLiteral("转换完毕，欢迎使用")),
             qPrintable(dialogs_->MessageTexts().join('\n')));
    QCOMPARE(dialogs_->MessageTexts().front().contains(QStringLiteral("复制过去")), !answer.isEmpty());
    QCOMPARE(QFile::exists(outputs.filePath(QStringLiteral("pin.png"))), copied);
    if (form == 2) {
      QProcess unzip;
      unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), output});
      QVERIFY(unzip.waitForFinished());
      QVERIFY(unzip.readAllStandardOutput().contains("files/pin.png"));
    }
  }

  // ---- the dialogs' folders

  void dialogsReopenWhereTheyWereUsed() {
    QString shownIn;
    const auto recordFolder = [&shownIn](QDialog& dialog) {
      shownIn = qobject_cast<QFileDialog*>(&dialog)->directory().absolutePath();
    };
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    // The first save dialog opens beside the workbook, whatever the working folder.
    QDir::setCurrent(QDir::tempPath());
    dialogs_->Drive(recordFolder);
    ClickOn(form_->SpeedButton2);
    QCOMPARE(shownIn, QDir(kFixtures).absolutePath());
    // Used in another folder, it reopens there, as does the icon dialog in a new window.
    dialogs_->ChooseFile(folder_.filePath(QStringLiteral("out.kml")));
    ClickOn(form_->SpeedButton2);
    QTemporaryDir icons;
    const QString icon = icons.filePath(QStringLiteral("pin.png"));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(icon));
    ClickOn(form_->CheckBox1);
    dialogs_->ChooseFile(icon);
    ClickOn(form_->SpeedButton3);
    dialogs_->Drive(recordFolder);
    ClickOn(form_->SpeedButton2);
    QCOMPARE(shownIn, QDir(folder_.path()).absolutePath());
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActiveWindow(*form_));
    ClickOn(form_->CheckBox1);
    dialogs_->Drive(recordFolder);
    ClickOn(form_->SpeedButton3);
    QCOMPARE(shownIn, QDir(icons.path()).absolutePath());
  }
};

QTEST_MAIN(WindowBehaviourTest)
#include "WindowBehaviourTest.moc"
