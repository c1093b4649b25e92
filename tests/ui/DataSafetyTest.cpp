// Nothing the user has is lost or misread by the window: the workbook typed into its box is the
// one converted, an existing file is replaced only after a question, and grid edits are dropped
// only after one. Everything is done through key presses and clicks.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "ui/RecordGrid.h"
#include "ui/Unit1.h"

using merrowin::ui::TForm1;

class DataSafetyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<DialogScript> dialogs_;
  QTemporaryDir folder_;

  void OpenWithBrowseButton(const QString& workbook) {
    dialogs_->ChooseFile(workbook);
    ClickOn(form_->SpeedButton1);
  }

  // Changes the first cell of the grid with the keyboard.
  void EditFirstCell(const QString& text) {
    merrowin::ui::RecordGrid* grid = form_->DBGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    PressKey(grid, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != grid && grid->isAncestorOf(editor));
    PressKey(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, text);
    PressKey(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->model()->index(0, 0).data().toString(), text);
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

  // A path typed over the open workbook's is opened before 转换 converts it.
  void convertOpensTheTypedWorkbook() {
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("8"));
    TypeInto(form_->Edit1, kFixtures + QStringLiteral("five_columns.xls"));
    const QString output = folder_.filePath(QStringLiteral("typed.kml"));
    TypeInto(form_->Edit2, output);
    ClickOn(form_->Button1);
    QCOMPARE(dialogs_->MessageTexts().value(0), QStringLiteral("转换完毕，欢迎使用"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("5"));
    const QString kml = KmlText(FileBytes(output));
    QVERIFY(kml.contains(QStringLiteral("<td>c5</td>")) || kml.contains(QStringLiteral(">c5<")));
    QVERIFY(!kml.contains(QStringLiteral("故宫")));
  }

  void enterOpensTheTypedWorkbook() {
    TypeInto(form_->Edit1, kFixtures + QStringLiteral("five_columns.xls"));
    PressKey(form_->Edit1, Qt::Key_Return);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("5"));
    QCOMPARE(form_->DBGrid1->model()->rowCount(), 3);
    QVERIFY(dialogs_->Messages().empty());
  }

  // A typed file that cannot be opened stops the conversion with its own message; nothing is
  // written and the workbook open before is not converted in its place.
  void unopenableTypedWorkbookStopsTheConversion() {
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    const QString missing = folder_.filePath(QStringLiteral("none.xls"));
    TypeInto(form_->Edit1, missing);
    const QString output = folder_.filePath(QStringLiteral("never.kml"));
    TypeInto(form_->Edit2, output);
    ClickOn(form_->Button1);
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList({"Cannot open workbook \"" + missing + "\": No such file or directory."}));
    QCOMPARE(dialogs_->Messages().front().icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(output));
  }

  void replacingAsksFirst_data() {
    // A fixture copied to the output name, or else the text written there.
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("answer");  // button pressed; empty: the preselected one
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saysSpreadsheet");
    const QByteArray note("old text");
    QTest::addRow("text file, replace") << QString() << note << "替换" << true << false;
    QTest::addRow("text file, cancel") << QString() << note << "取消" << false << false;
    QTest::addRow("text file, Enter replaces") << QString() << note << QString() << true << false;
    // Text its delimiter splits into columns is a table the user may have typed.
    QTest::addRow("csv table, Enter keeps it")
        << QString() << QByteArray("名称,经度,纬度\n北京,116.4,39.9\n") << QString() << false << true;
    QTest::addRow("xlsx by content, Enter keeps it")
        << "kinds.xlsx" << QByteArray() << QString() << false << true;
    QTest::addRow("xls by content, replace")
        << "places.xls" << QByteArray() << "替换" << true << true;
    QTest::addRow("damaged workbook is still one")
        << "missing_string.xls" << QByteArray() << QString() << false << true;
  }

  // An existing file named by hand is replaced only after a question; a spreadsheet, known by
  // its content whatever its name, is called one and kept unless the user insists.
  void replacingAsksFirst() {
    QFETCH(QString, existing);
    QFETCH(QByteArray, text);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, saysSpreadsheet);
    const QString output = folder_.filePath(QStringLiteral("old.kml"));
    const QByteArray before =
        existing.isEmpty() ? text : FileBytes(kFixtures + existing);
    QVERIFY(!before.isEmpty());
    QVERIFY(WriteFile(output, before));
    OpenWithBrowseButton(kFixtures + QStringLiteral("five_columns.xls"));
    TypeInto(form_->Edit2, output);
    if (!answer.isEmpty()) dialogs_->Press(answer);
    ClickOn(form_->Button1);
    const QStringList texts = dialogs_->MessageTexts();
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.front().contains(output), qPrintable(texts.front()));
    QCOMPARE(texts.front().contains(QStringLiteral("电子表格")), saysSpreadsheet);
    QCOMPARE(dialogs_->Messages().front().buttons, QStringList({"替换", "取消"}));
    QCOMPARE(FileBytes(output) != before, replaced);
    QCOMPARE(texts.contains(QStringLiteral("转换完毕，欢迎使用")), replaced);
    // Once replaced, converting to the same name again asks nothing.
    if (replaced) {
      const qsizetype shown = dialogs_->Messages().size();
      ClickOn(form_->Button1);
      QCOMPARE(dialogs_->MessageTexts().mid(shown).value(0), QStringLiteral("转换完毕，欢迎使用"));
    }
  }

  // The save dialog asks about an existing file when it is chosen, and only then.
  void chosenExistingOutputIsAskedAboutOnce() {
    const QString output = folder_.filePath(QStringLiteral("chosen.kml"));
    QVERIFY(WriteFile(output, "old text"));
    OpenWithBrowseButton(kFixtures + QStringLiteral("five_columns.xls"));
    dialogs_->ChooseFile(output);
    dialogs_->Press(QStringLiteral("取消"));
    ClickOn(form_->SpeedButton2);
    QCOMPARE(form_->Edit2->text(), QString());
    dialogs_->ChooseFile(output);
    dialogs_->Press(QStringLiteral("替换"));
    ClickOn(form_->SpeedButton2);
    QCOMPARE(form_->Edit2->text(), output);
    QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
    ClickOn(form_->Button1);
    QCOMPARE(dialogs_->MessageTexts().value(2), QStringLiteral("转换完毕，欢迎使用"));
  }

  void largeOutputAsksFirst_data() {
    QTest::addColumn<bool>("lowered");  // the question's size lowered below this sheet's file
    QTest::addColumn<QString>("answer");  // "Esc": the key, on the box really shown
    QTest::addColumn<bool>("written");
    QTest::addRow("Cancel writes nothing") << true << "Cancel" << false;
    QTest::addRow("OK writes the file") << true << "OK" << true;
    QTest::addRow("Esc writes nothing") << true << "Esc" << false;
    QTest::addRow("a small file asks nothing") << false << QString() << true;
  }

  // A file estimated beyond the question's size (a gigabyte, lowered here) is written only after
  // the user agrees to its size.
  void largeOutputAsksFirst() {
    QFETCH(bool, lowered);
    QFETCH(QString, answer);
    QFETCH(bool, written);
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    const QString output = folder_.filePath(QStringLiteral("large.kml"));
    QFile::remove(output);
    TypeInto(form_->Edit2, output);
    if (lowered) form_->SetLargeOutputQuestionAbove(100);
    if (answer == QStringLiteral("Esc")) {
      dialogs_->Drive([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    } else if (!answer.isEmpty()) {
      dialogs_->Press(answer);
    }
    ClickOn(form_->Button1);
    const QStringList texts = dialogs_->MessageTexts();
    if (lowered) {
      QVERIFY(!texts.isEmpty());
      const QRegularExpression question(QStringLiteral("^生成的文件约 [0-9.]+ (bytes|KB)，确定要转换吗？$"));
      QVERIFY2(question.match(texts.front()).hasMatch(), qPrintable(texts.front()));
      QCOMPARE(dialogs_->Messages().front().buttons, QStringList({"OK", "Cancel"}));
    }
    QCOMPARE(QFile::exists(output), written);
    QCOMPARE(texts.contains(QStringLiteral("转换完毕，欢迎使用")), written);
    QCOMPARE(texts.size(), (lowered ? 1 : 0) + (written ? 1 : 0));
  }

  // Closing the window with edits in the grid asks; 取消 keeps the window and the edit.
  void closingWithEditsAsks() {
    OpenWithBrowseButton(kFixtures + QStringLiteral("places.xls"));
    // Without edits the window closes without a word.
    form_->close();
    QVERIFY(!form_->isVisible());
    QVERIFY(dialogs_->Messages().empty());
    QVERIFY(ShowActiveWindow(*form_));
    EditFirstCell(QStringLiteral("新地名"));
    dialogs_->Press(QStringLiteral("取消"));
    form_->close();
    QVERIFY(form_->isVisible());
    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages().front().buttons, QStringList({"放弃修改", "取消"}));
    QCOMPARE(form_->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("新地名"));
    dialogs_->Press(QStringLiteral("放弃修改"));
    form_->close();
    QVERIFY(!form_->isVisible());
  }

  void openingAnotherWorkbookWithEditsAsks() {
    const QString places = kFixtures + QStringLiteral("places.xls");
    OpenWithBrowseButton(places);
    EditFirstCell(QStringLiteral("新地名"));
    // 取消 is preselected: Enter keeps the grid and the box as they were.
    OpenWithBrowseButton(kFixtures + QStringLiteral("five_columns.xls"));
    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
    QCOMPARE(form_->Edit1->text(), places);
    QCOMPARE(form_->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("新地名"));
    dialogs_->Press(QStringLiteral("放弃修改"));
    OpenWithBrowseButton(kFixtures + QStringLiteral("five_columns.xls"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("5"));
    // The newly opened workbook has no edits: opening the first again asks nothing.
    OpenWithBrowseButton(places);
    QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
    QCOMPARE(form_->Edit3->text(), QStringLiteral("8"));
  }
};

QTEST_MAIN(DataSafetyTest)
#include "DataSafetyTest.moc"
