/*
 * Drives a real TForm1 with key presses and mouse clicks and checks how its record grid answers
 * Ctrl+Delete, Ctrl+Tab and Tab. A fresh window and a fresh DialogScript are made for each test
 * run, and the script has to be given its file or its button before the input that brings up the
 * dialog. The tests load the same five-record workbook, act on a cell, then compare the grid's
 * model, its row marks, the keyboard focus and the state of mainCore. The deletion test goes on to
 * convert, so the written KML is held against the rows on screen.
 */
#include <QFile>
#include <QLineEdit>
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

const QString kPlaces = QStringLiteral(MERROWIN_SOURCE_DIR "/tests/fixtures/places.xls");
const QStringList kNames = {"故宫", "外滩", "西湖", "八达岭长城", "布达拉宫"};
const QString kCurrentMark = QStringLiteral("\u25B6");

}  // namespace

// The window's grid as a person uses it: keys pressed and cells clicked through the window.
class GridKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<DialogScript> dialogs_;
  // Owned by form_; set again in init() because each test run builds a new window.
  merrowin::ui::RecordGrid* grid_ = nullptr;

  // Shows the window with the places workbook open.
  void OpenPlaces() {
    QVERIFY(ShowActiveWindow(*form_));
    dialogs_->ChooseFile(kPlaces);
    ClickOn(form_->SpeedButton1);
    QCOMPARE(Names(), kNames);
  }

  QStringList Names() const {
    QStringList names;
    for (int row = 0; row < grid_->model()->rowCount(); ++row) {
      names << grid_->model()->index(row, 0).data().toString();
    }
    return names;
  }

  void ClickCell(int row, int column) {
    // visualRect() gives viewport coordinates, so the click is aimed at the viewport and not at
    // the grid widget, whose headers would shift it.
    ClickOn(grid_->viewport(), grid_->visualRect(grid_->model()->index(row, column)).center());
  }

  QString Indicator(int row) const {
    return grid_->model()->headerData(row, Qt::Vertical).toString();
  }

  // Opens the cell's editor with Enter and types over its text.
  void TypeOverCell(const QString& text) {
    PressKey(grid_, Qt::Key_Return);
    // A widget at the current index proves that Enter opened an editor before anything is typed.
    QVERIFY(grid_->indexWidget(grid_->currentIndex()) != nullptr);
    PressKey(grid_, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(grid_, text);
  }

 private slots:
  void init() {
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
    grid_ = form_->DBGrid1;
  }

  void cleanup() {
    // The window goes first, so that the dialog script outlives it, the reverse of the order in
    // init().
    form_.reset();
    dialogs_.reset();
  }

  // The edit column says how far an edit has got when Ctrl+Delete is pressed: none, open (the cell
  // editor still up), pending (editor closed with Enter, record still in edit) or appended (a new
  // row below the last). After deleting row 2 the next record moves up into row 2 and is current;
  // after deleting row 4, the last, row 3 is current.
  void ctrlDeleteDeletesTheChosenRecord_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("currentAfter");
    const QStringList withoutMiddle = {"故宫", "外滩", "八达岭长城", "布达拉宫"};
    QTest::addRow("first") << 0 << "none"
                           << "OK" << QStringList({"外滩", "西湖", "八达岭长城", "布达拉宫"}) << 0;
    QTest::addRow("middle") << 2 << "none"
                            << "OK" << withoutMiddle << 2;
    QTest::addRow("last") << 4 << "none"
                          << "OK" << QStringList({"故宫", "外滩", "西湖", "八达岭长城"}) << 3;
    QTest::addRow("middle_pending_edit") << 2 << "pending"
                                         << "OK" << withoutMiddle << 2;
    QTest::addRow("middle_editor_open") << 2 << "open"
                                        << "OK" << withoutMiddle << 2;
    QTest::addRow("last_pending_edit")
        << 4 << "pending"
        << "OK" << QStringList({"故宫", "外滩", "西湖", "八达岭长城"}) << 3;
    // The click lands on row 4 and Down makes row 5, which is the one deleted, so the five names
    // remain and row 4 is current again.
    QTest::addRow("typed_new_record") << 4 << "appended"
                                      << "OK" << kNames << 4;
    QTest::addRow("cancel_keeps_the_typed_text")
        << 2 << "open"
        << "Cancel" << QStringList({"故宫", "外滩", "Xihu", "八达岭长城", "布达拉宫"}) << 2;
  }

  void ctrlDeleteDeletesTheChosenRecord() {
    QFETCH(int, row);
    QFETCH(QString, edit);
    QFETCH(QString, answer);
    QFETCH(QStringList, names);
    QFETCH(int, currentAfter);
    OpenPlaces();
    ClickCell(row, 0);
    QCOMPARE(form_->mainCore.CurrentRecord(), row);
    QCOMPARE(Indicator(row), kCurrentMark);
    if (edit == "appended") {
      PressKey(grid_, Qt::Key_Down);
      ++row;
    }
    if (edit != "none") {
      TypeOverCell(QStringLiteral("Xihu"));
      // Closing the editor with Enter ends the typing in the cell but not the edit of the record.
      if (edit != "open") {
        PressKey(grid_, Qt::Key_Return);
        QVERIFY(form_->mainCore.Editing());
      }
      // A new record keeps its own mark while it is typed into.
      QCOMPARE(Indicator(row), edit == "appended" ? QStringLiteral("*") : QStringLiteral("I"));
    }
    dialogs_->Press(answer);
    PressKey(grid_, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(dialogs_->MessageTexts(), QStringList({"Delete record?"}));
    QCOMPARE(Names(), names);
    QCOMPARE(grid_->currentIndex().row(), currentAfter);
    QCOMPARE(form_->mainCore.CurrentRecord(), currentAfter);
    QCOMPARE(Indicator(currentAfter), answer == "OK" ? kCurrentMark : QStringLiteral("I"));
    QCOMPARE(QApplication::focusWidget(), grid_);

    // The conversion writes exactly the records the grid shows.
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.kml"));
    form_->Edit2->setText(output);
    ClickOn(form_->Button1);
    QCOMPARE(dialogs_->MessageTexts().last(), QStringLiteral("转换完毕，欢迎使用"));
    const QString kml = WrittenText(output);
    QCOMPARE(kml.count(QStringLiteral("<Placemark>")), names.size());
    // Six names are tried, and each must be in the file exactly when it is expected in the grid:
    // after Cancel, Xihu is present and 西湖 absent, though the edit is still pending.
    for (const QString& name : kNames + QStringList({"Xihu"})) {
      QCOMPARE(kml.contains("<name>" + name + "</name>"), names.contains(name));
    }
  }

  void ctrlTabLeavesTheGrid_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("focus");
    QTest::addRow("cell_forward") << "cell" << false << "FieldWidth";
    QTest::addRow("cell_backward") << "cell" << true << "Edit3";
    QTest::addRow("editor_forward") << "editor" << false << "FieldWidth";
    QTest::addRow("editor_backward") << "editor" << true << "Edit3";
    QTest::addRow("appended_row_forward") << "appended" << false << "FieldWidth";
  }

  void ctrlTabLeavesTheGrid() {
    QFETCH(QString, from);
    QFETCH(bool, shift);
    QFETCH(QString, focus);
    OpenPlaces();
    // Row 4 is the last record, so Down from here appends row 5 and brings the count to 6.
    ClickCell(4, 1);
    if (from == "editor") {
      TypeOverCell(QStringLiteral("117.5"));
    } else if (from == "appended") {
      PressKey(grid_, Qt::Key_Down);
      QCOMPARE(grid_->model()->rowCount(), 6);
      QCOMPARE(Indicator(5), QStringLiteral("*"));
    }
    const Qt::KeyboardModifiers modifiers =
        shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    // Qt reports Tab with Shift held as Key_Backtab, so the backward case sends that key along
    // with both modifiers.
    PressKey(grid_, shift ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    QWidget* expected = focus == "FieldWidth" ? form_->FieldWidth : form_->Edit3;
    QCOMPARE(QApplication::focusWidget(), expected);
    // What was typed stays in the record as its pending edit; an untouched new row goes.
    QCOMPARE(grid_->model()->rowCount(), 5);
    QCOMPARE(grid_->model()->index(4, 1).data().toString(),
             from == "editor" ? QStringLiteral("117.5") : QStringLiteral("91.1172"));
    QCOMPARE(form_->mainCore.Editing(), from == "editor");
  }

  void tabMovesBetweenCells() {
    OpenPlaces();
    ClickCell(0, 0);
    PressKey(grid_, Qt::Key_Tab);
    QCOMPARE(grid_->currentIndex(), grid_->model()->index(0, 1));
    PressKey(grid_, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid_->currentIndex(), grid_->model()->index(0, 0));
    // From the last cell of a record to the first of the next.
    const int last = grid_->model()->columnCount() - 1;
    ClickCell(1, last);
    PressKey(grid_, Qt::Key_Tab);
    QCOMPARE(grid_->currentIndex(), grid_->model()->index(2, 0));
    QCOMPARE(form_->mainCore.CurrentRecord(), 2);
    QCOMPARE(QApplication::focusWidget(), grid_);
  }
};

QTEST_MAIN(GridKeysTest)
#include "GridKeysTest.moc"
