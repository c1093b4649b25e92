/*
 * Drives a real TForm1 over workbook files and checks both what a user would see and what lands on
 * disk. DialogScript supplies the answers to dialogs and records the messages, so a test scripts
 * an answer first and then clicks. click() returns only when the handler has finished, which is
 * why results are checked on the very next line. Each test function, and each data row, gets its
 * own window and script. The quit test also forks: the child converts while the parent interrupts
 * it and then inspects the folder they share.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <memory>

#include "../core/Interrupt.h"
#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "ui/RecordGrid.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

using merrowin::ui::TForm1;

namespace {

// The progress dialogs shown anywhere in the application while it is installed.
class ShownProgressDialogs : public QObject {
 public:
  // A filter on the application object sees an event before its receiver does, whichever widget
  // that is, so the dialog need not exist yet or be known here.
  ShownProgressDialogs() { qApp->installEventFilter(this); }
  ~ShownProgressDialogs() override { qApp->removeEventFilter(this); }
  // Returning false passes the event on; returning true would swallow the Show event and change
  // the behaviour under test.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // The label is copied at show time because the dialog may be gone by the time the test
      // compares the list.
      if (auto* dialog = qobject_cast<QProgressDialog*>(watched)) labels << dialog->labelText();
    }
    return false;
  }
  // One entry per Show event, in order, so a dialog shown twice appears twice.
  QStringList labels;
};

// What the window looked like while its work ran, seen from a timer that fires in its midst.
struct DuringWork {
  // Tells a timer that did not fire from one that fired and found no blocking dialog;
  // windowBlocked is false in both cases.
  bool eventsRan = false;
  bool windowBlocked = false;
};

}  // namespace

// The window over real workbooks: opening, grid editing and converting from the window.
class WorkbookWindowTest : public QObject {
  Q_OBJECT

 private:
  // cleanup() resets these two by hand. Left to member destruction, dialogs_, declared last, would
  // be destroyed ahead of the window.
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<DialogScript> dialogs_;

 private slots:
  // Qt Test calls this before every test function and every data row, so neither edits nor
  // scripted answers carry over. The script is created first so that it is in place while the
  // window is constructed.
  void init() {
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
  }

  // Runs after failed tests too. The order mirrors init(): the window goes while the script still
  // exists.
  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  void gridEditsReachTheConversion();
  void endToEnd();
  // Qt Test calls the function with the _data suffix first; its table then runs the function of
  // the same name once per row.
  void progressWhileWorkRuns_data();
  void progressWhileWorkRuns();
  void outputFormFollowsTheDialogEntry_data();
  void outputFormFollowsTheDialogEntry();
  void toldToQuitMidConversion();
  void coordinateProblemsAreMarkedAndListed();
};

void WorkbookWindowTest::gridEditsReachTheConversion() {
  const QString workbook = kFixtures + QStringLiteral("places.xls");
  QVERIFY2(QFile::exists(workbook), qPrintable(workbook));
  // The focus steps below need an active window: without one, QApplication::focusWidget() would
  // not give the cell editor.
  QVERIFY(ShowActiveWindow(*form_));
  dialogs_->ChooseFile(workbook);
  form_->SpeedButton1->click();
  QVERIFY(dialogs_->Messages().empty());
  merrowin::ui::RecordGrid* grid = form_->DBGrid1;
  const int records = grid->model()->rowCount();
  QVERIFY(records > 1);
  QCOMPARE(form_->Edit3->text(), QString::number(grid->model()->columnCount()));
  for (int column = 0; column < grid->model()->columnCount(); ++column) {
    QCOMPARE(grid->columnWidth(column), 40);
  }
  // Down on the last row appends a record; leaving the grid untouched drops it again.
  grid->setFocus();
  // The current cell has to be on the last record, as Down anywhere above it is plain navigation.
  grid->setCurrentIndex(grid->model()->index(records - 1, 0));
  QTest::keyClick(grid, Qt::Key_Down);
  QCOMPARE(grid->model()->rowCount(), records + 1);
  form_->Edit2->setFocus();
  QCOMPARE(grid->model()->rowCount(), records);
  // An edit typed into the first cell is what the conversion reads.
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 0));
  QTest::keyClick(grid, Qt::Key_Return);
  // Return opens an editor that takes the focus, so the focus widget is the way to reach it. The
  // next check makes sure it is a child of the grid and not the grid itself, before the cast
  // relies on it.
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor != grid && grid->isAncestorOf(editor));
  // Cleared first, since the typed characters would otherwise be added to the old cell text.
  qobject_cast<QLineEdit*>(editor)->clear();
  TypeText(editor, QStringLiteral("新地名"));
  QTest::keyClick(editor, Qt::Key_Return);
  // The delegate commits through a queued call.
  QTRY_COMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("新地名"));
  // Ctrl+Delete asks first; Cancel keeps the record.
  dialogs_->Press(QStringLiteral("Cancel"));
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(grid->model()->rowCount(), records);
  // Read before the conversion below, whose own message would then be the last one.
  const DialogScript::ShownMessage& confirm = dialogs_->Messages().back();
  QCOMPARE(confirm.title, QStringLiteral("Confirm"));
  QCOMPARE(confirm.text, QStringLiteral("Delete record?"));
  QCOMPARE(confirm.icon, QMessageBox::Question);
  QCOMPARE(confirm.buttons, QStringList({"OK", "Cancel"}));

  QTemporaryDir folder;
  const QString output = folder.filePath(QStringLiteral("out.kml"));
  form_->Edit2->setText(output);
  form_->Button1->click();
  QFile file(output);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The name exists only in the grid, not in the workbook file, so finding it here shows that the
  // conversion takes the edited records.
  QVERIFY(KmlText(bytes).contains(QStringLiteral("<name>新地名</name>")));
  // The edit left the current cell in row 0; the conversion has moved it to the last record.
  QCOMPARE(grid->currentIndex().row(), records - 1);
}

void WorkbookWindowTest::endToEnd() {
  const QString workbook = kFixtures + QStringLiteral("places.xls");
  QVERIFY2(QFile::exists(workbook), qPrintable(workbook));
  QTemporaryDir folder;
  // The name is outside ASCII on purpose, so the path must survive the trip through Edit2 to the
  // file system.
  const QString output = folder.filePath(QStringLiteral("地点.kml"));
  dialogs_->ChooseFile(workbook);
  form_->SpeedButton1->click();
  QCOMPARE(form_->Edit1->text(), workbook);
  form_->Edit2->setText(output);
  int rowBehindMessage = -1;
  // The row is captured while the message is up, as this is the grid the user sees behind it.
  // Starting from -1 makes the comparison fail if the hook does not run.
  dialogs_->WhenShown([&] { rowBehindMessage = form_->DBGrid1->currentIndex().row(); });
  form_->Button1->click();
  QCOMPARE(dialogs_->MessageTexts(), QStringList({"转换完毕，欢迎使用"}));
  QCOMPARE(rowBehindMessage, form_->mainCore.RecordCount() - 1);
  QFile file(output);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // These two bytes are the UTF-16LE byte-order mark; KmlText() would also accept UTF-8, so the
  // form is checked separately.
  QVERIFY(bytes.startsWith("\xFF\xFE"));
  const QString kml = KmlText(bytes);
  QVERIFY(kml.contains(QStringLiteral("<name>故宫</name>")));
  // KML puts longitude before latitude, then altitude, which is 0 here.
  QVERIFY(kml.contains(QStringLiteral("<coordinates>116.3972,39.9163,0</coordinates>")));
}

void WorkbookWindowTest::progressWhileWorkRuns_data() {
  QTest::addColumn<bool>("converting");
  QTest::addColumn<int>("delayMs");
  QTest::addColumn<QStringList>("shown");
  QTest::addRow("opening, long") << false << 0 << QStringList({"正在读取工作簿…"});
  QTest::addRow("converting, long") << true << 0 << QStringList({"正在转换…"});
  // 3600000 ms is an hour, so the work is over long before a dialog would be due.
  QTest::addRow("opening, quick") << false << 3600000 << QStringList();
  QTest::addRow("converting, quick") << true << 3600000 << QStringList();
}

// Work that runs longer than the delay (none, here) shows a dialog over the window that keeps
// the window painted and takes its input; quicker work shows none.
void WorkbookWindowTest::progressWhileWorkRuns() {
  QFETCH(bool, converting);
  QFETCH(int, delayMs);
  QFETCH(QStringList, shown);
  const QString workbook = kFixtures + QStringLiteral("places.xls");
  QVERIFY(ShowActiveWindow(*form_));
  QTemporaryDir folder;
  form_->Edit2->setText(folder.filePath(QStringLiteral("out.kml")));
  // Opened before the delay is set and the recorder exists, so a dialog from this step cannot get
  // into the labels compared below.
  if (converting) form_->OpenChosenWorkbook(workbook);
  form_->SetProgressDelay(std::chrono::milliseconds(delayMs));

  ShownProgressDialogs dialogs;
  DuringWork seen;
  // A zero timer fires the next time events are processed. In the long rows that has to happen
  // inside the work, while the dialog is a child of the form. With form_ as context, a pending
  // call is dropped when the window is destroyed.
  QTimer::singleShot(0, form_.get(), [&] {
    seen.eventsRan = true;
    auto* dialog = form_->findChild<QProgressDialog*>();
    if (dialog == nullptr) return;
    // Both halves matter: the dialog must be the one taking input, and must block only its own
    // window rather than the whole application.
    seen.windowBlocked =
        QApplication::activeModalWidget() == dialog && dialog->windowModality() == Qt::WindowModal;
    // Esc and the close button stop the work now (WindowBehaviourTest covers that).
  });
  // Starts false, so the check after the conversion also fails when no message was shown.
  bool dialogGoneBeforeMessage = false;
  dialogs_->WhenShown(
      [&] { dialogGoneBeforeMessage = form_->findChild<QProgressDialog*>() == nullptr; });
  if (converting) {
    form_->Button1->click();
    QVERIFY(dialogGoneBeforeMessage);
  } else {
    dialogs_->ChooseFile(workbook);
    form_->SpeedButton1->click();
    QCOMPARE(form_->mainCore.RecordCount(), 5);
  }
  QCOMPARE(dialogs.labels, shown);
  // With an empty list the timer may fire at another moment or not at all, so its findings count
  // only for the long rows.
  if (!shown.isEmpty()) {
    QVERIFY(seen.eventsRan);
    QVERIFY(seen.windowBlocked);
  }
  // Holds for all four rows: no dialog may stay behind and keep the window blocked.
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void WorkbookWindowTest::outputFormFollowsTheDialogEntry_data() {
  QTest::addColumn<QString>("nameFilter");  // empty: the dialog's own choice
  QTest::addColumn<QString>("chosen");      // the name given to the dialog
  QTest::addColumn<QString>("typed");       // typed into Edit2 afterwards; empty: none
  QTest::addColumn<QString>("written");     // the file that must exist afterwards
  QTest::addColumn<QByteArray>("start");
  const QString standard = QStringLiteral("KML 文件，UTF-8 标准格式(*.kml)");
  const QString kmz = QStringLiteral("KMZ 文件(*.kmz)");
  // The explicit length keeps the zero bytes, at which a plain C string would end. The 8 bytes are
  // the byte-order mark and the UTF-16LE units for '<', 'k' and 'm'.
  const QByteArray classicStart("\xFF\xFE<\0k\0m\0l\0", 8);
  const QByteArray standardStart("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  // The signature of a ZIP local file header; a KMZ file is a ZIP archive.
  const QByteArray zipStart("PK\x03\x04");
  QTest::addRow("classic preselected") << QString() << "a.kml" << QString() << "a.kml" << classicStart;
  QTest::addRow("standard entry") << standard << "b.kml" << QString() << "b.kml" << standardStart;
  QTest::addRow("kmz entry") << kmz << "c.kmz" << QString() << "c.kmz" << zipStart;
  QTest::addRow("kmz entry adds its suffix") << kmz << "d" << QString() << "d.kmz" << zipStart;
  QTest::addRow("entry decides over the name") << kmz << "e.kml" << QString() << "e.kml" << zipStart;
  QTest::addRow("typed .kmz after the dialog") << standard << "f.kml" << "g.kmz" << "g.kmz" << zipStart;
  QTest::addRow("typed .kml after a kmz entry") << kmz << "h.kmz" << "i.kml" << "i.kml" << classicStart;
}

void WorkbookWindowTest::outputFormFollowsTheDialogEntry() {
  QFETCH(QString, nameFilter);
  QFETCH(QString, chosen);
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QFETCH(QByteArray, start);
  QTemporaryDir folder;
  dialogs_->ChooseFile(kFixtures + QStringLiteral("five_columns.xls"));
  form_->SpeedButton1->click();
  // This answer is for the save dialog of SpeedButton2; the one above was used up by opening the
  // workbook. An empty filter keeps the preselected entry.
  dialogs_->ChooseFile(folder.filePath(chosen), nameFilter);
  form_->SpeedButton2->click();
  if (!typed.isEmpty()) form_->Edit2->setText(folder.filePath(typed));
  form_->Button1->click();
  // five_columns.xls has a record without coordinates: its warning follows the completion.
  QCOMPARE(dialogs_->MessageTexts().value(0), QStringLiteral("转换完毕，欢迎使用"));
  QFile file(folder.filePath(written));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
  // Only as many bytes as the expected start are read, since the start alone tells the three forms
  // apart.
  QCOMPARE(file.read(start.size()), start);
}

void WorkbookWindowTest::toldToQuitMidConversion() {
  // A workbook large enough that its conversion can be caught under way.
  QTemporaryDir folder;
  const QString workbook = folder.filePath(QStringLiteral("large.xls"));
  // execute() returns the exit code, or a negative number when the script cannot start or crashes,
  // so 0 covers all of these.
  QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(MERROWIN_SOURCE_DIR "/bench/make_workbook.py"),
                              workbook, QStringLiteral("8000")}),
           0);
  const QString output = folder.filePath(QStringLiteral("out.kml"));
  // Looks for the conversion's temporary file beside the output. Its name begins with a dot, so
  // without QDir::Hidden it would not be listed.
  const auto temporaryPresent = [&] {
    return !QDir(folder.path())
                .entryList({QStringLiteral(".out.kml.*")}, QDir::Files | QDir::Hidden)
                .isEmpty();
  };
  std::optional<int> status;
  // Whether the signal arrives in time is a race. An empty status means the child finished first,
  // and the round is repeated, five times at most.
  for (int attempt = 0; attempt < 5 && !status; ++attempt) {
    // Written anew each round, because a child that finished has replaced the old file. Closing it
    // before the fork puts the bytes on disk.
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("old");
    old.close();
    const pid_t child = ::fork();
    // The child works on its own copy of the window and script. It must leave through _exit:
    // returning would destroy its copy of `folder` and so delete the directory the parent still
    // checks.
    if (child == 0) {
      // Started as the program starts, then converting from the window.
      merrowin::ui::PrepareApplication(*qApp);
      dialogs_->ChooseFile(workbook);
      form_->SpeedButton1->click();
      form_->Edit2->setText(output);
      form_->Button1->click();
      ::_exit(0);
    }
    status = merrowin::testing::InterruptMidConversion(child, SIGTERM, temporaryPresent);
  }
  QVERIFY2(status, "every conversion ended before it could be interrupted");
  // The child must die of the signal itself, so that whoever waits for it sees SIGTERM and not an
  // ordinary exit code.
  QVERIFY(WIFSIGNALED(*status));
  QCOMPARE(WTERMSIG(*status), SIGTERM);
  QVERIFY(!temporaryPresent());
  QFile file(output);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The earlier output must survive whole; an interrupted conversion may neither truncate nor
  // replace it.
  QCOMPARE(file.readAll(), QByteArray("old"));
}

void WorkbookWindowTest::coordinateProblemsAreMarkedAndListed() {
  const QString workbook = kFixtures + QStringLiteral("coordinate_problems.xls");
  QVERIFY2(QFile::exists(workbook), qPrintable(workbook));
  dialogs_->ChooseFile(workbook);
  form_->SpeedButton1->click();
  // Before converting, the grid already shows which cells are in trouble.
  const QAbstractItemModel* grid = form_->DBGrid1->model();
  QCOMPARE(grid->index(4, 2).data(Qt::ToolTipRole).toString(),
           QStringLiteral("纬度 95.2 超出 -90～90"));
  QVERIFY(grid->index(4, 2).data(Qt::BackgroundRole).isValid());
  // The mark belongs to the faulty cell, not the record: the longitude beside the bad latitude
  // stays plain.
  QVERIFY(!grid->index(4, 1).data(Qt::BackgroundRole).isValid());
  QVERIFY(!grid->index(0, 1).data(Qt::BackgroundRole).isValid());
  QCOMPARE(grid->index(5, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("经纬度可能颠倒"));

  QTemporaryDir folder;
  form_->Edit2->setText(folder.filePath(QStringLiteral("out.kml")));
  form_->Button1->click();
  // Two messages in a fixed order: the completion first, then the warning, so problems do not stop
  // the output from being written.
  QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
  QCOMPARE(dialogs_->Messages().front().text, QStringLiteral("转换完毕，欢迎使用"));
  const DialogScript::ShownMessage& warning = dialogs_->Messages().back();
  QCOMPARE(warning.title, QStringLiteral("Merrowin"));
  QCOMPARE(warning.icon, QMessageBox::Warning);
  QCOMPARE(warning.buttons, QStringList({"OK"}));
  QCOMPARE(warning.text, QStringLiteral("以下 11 条记录的坐标有问题，已按原样写入：\n"
                                        "第 4 行（上海）：经度为空\n"
                                        "第 5 行（广州）：纬度“abc”不是坐标\n"
                                        "第 6 行（哈尔滨）：纬度 95.2 超出 -90～90\n"
                                        "第 7 行（深圳）：经纬度可能颠倒\n"
                                        "第 9 行（拉萨）：经纬度可能颠倒\n"
                                        "第 10 行（西宁）：经度 200 超出 -180～180\n"
                                        "第 11 行（成都）：经度“104°66'”不是坐标\n"
                                        "第 12 行（昆明）：纬度“+25S”不是坐标\n"
                                        "第 13 行（兰州）：经度为空；纬度为空\n"
                                        "第 14 行（银川）：纬度为空\n"
                                        "……另有 1 条"));
}

// QTEST_MAIN supplies main() and the QApplication that the windows need. The moc output is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WorkbookWindowTest)
#include "WorkbookWindowTest.moc"
