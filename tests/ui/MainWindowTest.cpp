/*
 * Checks the main window from outside: where its controls sit, how it starts, what its dialogs
 * offer, how the width boxes and the credit label react, and which message a refused conversion or
 * open brings up. Each test run gets a new TForm1 and a new DialogScript, which answers the
 * dialogs and records what was shown. A file is chosen by scripting it before the button is
 * clicked; with nothing scripted the file dialog is cancelled. Tests that depend on focus or real
 * input show and activate the window first, while others just call click() on its controls.
 */
#include <QCheckBox>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "conversion/MakerSettings.h"
#include "ui/RecordGrid.h"
#include "ui/Unit1.h"

using merrowin::ui::TForm1;

namespace {

// A group box keeps its caption in its title, so it is read apart; other widgets are asked for
// their text property, and one without such a property yields an empty string.
QString Text(QWidget* widget) {
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    return group->title();
  }
  return widget->property("text").toString();
}

}  // namespace

// Records the addresses the window asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  // Has to be a slot, since QDesktopServices calls the handler method by its name.
  void Open(const QUrl& url) { opened << url.toString(); }

 public:
  QStringList opened;
};

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<DialogScript> dialogs_;

  void ShowActive() { QVERIFY(ShowActiveWindow(*form_)); }

 private slots:
  void init() {
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
  }

  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  // Rectangles are in the coordinates of each control's parent, as geometry() returns them. An
  // empty text means an empty box for a line edit and is not checked for other kinds of control,
  // such as Image1 and DBGrid1.
  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addRow("Edit1") << "Edit1" << QRect(96, 8, 233, 21) << "";
    QTest::addRow("SpeedButton1") << "SpeedButton1" << QRect(344, 8, 23, 22) << "...";
    QTest::addRow("Edit2") << "Edit2" << QRect(96, 40, 233, 21) << "";
    QTest::addRow("SpeedButton2") << "SpeedButton2" << QRect(344, 40, 23, 22) << "...";
    QTest::addRow("Edit3") << "Edit3" << QRect(464, 36, 49, 21) << "0";
    QTest::addRow("CheckBox1") << "CheckBox1" << QRect(8, 64, 81, 17) << "自定义图标";
    QTest::addRow("Edit4") << "Edit4" << QRect(96, 64, 233, 21) << "";
    QTest::addRow("SpeedButton3") << "SpeedButton3" << QRect(344, 68, 23, 22) << "...";
    QTest::addRow("Image1") << "Image1" << QRect(384, 67, 25, 25) << "";
    QTest::addRow("Button1") << "Button1" << QRect(424, 64, 75, 25) << "转换";
    QTest::addRow("GroupBox1") << "GroupBox1" << QRect(528, 0, 233, 97) << "表格设置";
    QTest::addRow("FieldWidth") << "FieldWidth" << QRect(13, 26, 100, 21) << "100";
    QTest::addRow("ContentWidth") << "ContentWidth" << QRect(13, 68, 100, 21) << "100";
    QTest::addRow("DBGrid1") << "DBGrid1" << QRect(8, 96, 753, 225) << "";
  }

  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    const std::map<QString, QWidget*> controls = {{"Edit1", form_->Edit1},
                                                  {"SpeedButton1", form_->SpeedButton1},
                                                  {"Edit2", form_->Edit2},
                                                  {"SpeedButton2", form_->SpeedButton2},
                                                  {"Edit3", form_->Edit3},
                                                  {"CheckBox1", form_->CheckBox1},
                                                  {"Edit4", form_->Edit4},
                                                  {"SpeedButton3", form_->SpeedButton3},
                                                  {"Image1", form_->Image1},
                                                  {"Button1", form_->Button1},
                                                  {"GroupBox1", form_->GroupBox1},
                                                  {"FieldWidth", form_->FieldWidth},
                                                  {"ContentWidth", form_->ContentWidth},
                                                  {"DBGrid1", form_->DBGrid1}};
    // at() throws on a name that is not in the map, so a row added to layout_data() needs its
    // control added here as well.
    QWidget* control = controls.at(name);
    QCOMPARE(control->geometry(), geometry);
    if (!text.isEmpty() || qobject_cast<QLineEdit*>(control) != nullptr) {
      QCOMPARE(Text(control), text);
    }
  }

  void startState() {
    ShowActive();
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("KML 生成工具---") + QString::fromUtf8(merrowin::kHomePage.data()));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QVERIFY(!form_->CheckBox1->isChecked());
    QVERIFY(!form_->Edit4->isEnabled());
    QVERIFY(!form_->SpeedButton3->isEnabled());
    QCOMPARE(form_->Edit4->toolTip(), QString());
    // A browse button takes the focus by Tab only, so a click leaves it where it was.
    QCOMPARE(form_->SpeedButton1->focusPolicy(), Qt::TabFocus);
    QCOMPARE(form_->Label1->pos(), QPoint(24, 8));
    QCOMPARE(form_->Label3->pos(), QPoint(152, 328));
    QCOMPARE(form_->Label3->text(),
             QStringLiteral("欢迎访问") + QString::fromUtf8(merrowin::kSiteHost.data()) +
                 ", Email:" + QString::fromUtf8(merrowin::kContactEmail.data()));
    QCOMPARE(form_->Label3->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
    QCOMPARE(form_->GroupBox1->toolTip(), QStringLiteral("在文本框中直接输入宽度即可"));
    QCOMPARE(form_->Edit1->toolTip(), QStringLiteral("需要转换的EXCEL文件"));
    QCOMPARE(form_->SpeedButton2->toolTip(), QStringLiteral("要保存的KML文件"));
    // Tab order: Edit1 and its browse button, Button1, Edit2 and its browse button, the 格式 box,
    // Edit3, Edit4 and its button (disabled), grid, the width boxes, check box.
    QCOMPARE(form_->Edit1->nextInFocusChain(), form_->SpeedButton1);
    QCOMPARE(form_->SpeedButton1->nextInFocusChain(), form_->Button1);
    QCOMPARE(form_->ContentWidth->nextInFocusChain(), form_->CheckBox1);
  }

  void cancelledDialogsChangeNothing() {
    // The third browse button is disabled until the box is ticked, and click() on a disabled
    // button does nothing, so only two dialogs would be counted below.
    form_->CheckBox1->click();
    for (QToolButton* button : {form_->SpeedButton1, form_->SpeedButton2, form_->SpeedButton3}) {
      button->click();
    }
    QCOMPARE(dialogs_->FileDialogsShown(), 3);
    QCOMPARE(form_->Edit1->text(), QString());
    QCOMPARE(form_->Edit2->text(), QString());
    QCOMPARE(form_->Edit4->text(), QString());
    QCOMPARE(form_->Edit3->text(), QStringLiteral("0"));
    QVERIFY(dialogs_->Messages().empty());
  }

  void outputDialogFillsEdit2() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("地点.kml"));
    dialogs_->ChooseFile(path);
    form_->SpeedButton2->click();
    QCOMPARE(form_->Edit2->text(), path);
    QVERIFY(!QFile::exists(path));
    // The chosen file's folder becomes the current directory of the process. The expected folder
    // is made canonical because currentPath() may come back with symbolic links resolved, which a
    // temporary path can contain.
    QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
  }

  void dialogsAsDesigned() {
    QCOMPARE(form_->OpenDialog1->nameFilters(),
             QStringList({"电子表格(*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)",
                          "Excel 97-2003 文件(*.xls)", "Excel 文件(*.xlsx *.xlsm)",
                          "OpenDocument 电子表格(*.ods)", "CSV 文件(*.csv *.tsv *.txt)"}));
    QCOMPARE(form_->OpenDialog1->selectedNameFilter(), form_->OpenDialog1->nameFilters().front());
    QCOMPARE(form_->OpenDialog1->defaultSuffix(), QStringLiteral("xls"));
    // AnyFile lets a name through that does not exist, so a missing workbook is reported by the
    // window and not by the dialog; failedOpenKeepsPathAndCount() covers that case.
    QCOMPARE(form_->OpenDialog1->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(form_->SaveDialog1->nameFilters(),
             QStringList({"KML 文件(*.kml)", "KML 文件，UTF-8 标准格式(*.kml)", "KMZ 文件(*.kmz)"}));
    QCOMPARE(form_->SaveDialog1->selectedNameFilter(), QStringLiteral("KML 文件(*.kml)"));
    QCOMPARE(form_->SaveDialog1->defaultSuffix(), QStringLiteral("kml"));
    QVERIFY(form_->SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(form_->OpenPictureDialog1->nameFilters().value(0),
             QStringLiteral("All (*.png *.bmp *.ico *.emf *.wmf)"));
    QCOMPARE(form_->OpenPictureDialog1->nameFilters().size(), 6);
    // The preview pane sits beside the file list.
    QVERIFY(form_->OpenPictureDialog1->findChild<QLabel*>(QStringLiteral("preview")) != nullptr);
  }

  // The filter column is an index into the dialog's nameFilters(), so these rows follow the order
  // checked in dialogsAsDesigned(). Each list holds the patterns from the parentheses of that
  // filter, in the same order.
  void openDialogFilterShowsItsFormats_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("patterns");
    QTest::addRow("all spreadsheets")
        << 0 << QStringList({"*.xls", "*.xlsx", "*.xlsm", "*.ods", "*.csv", "*.tsv", "*.txt"});
    QTest::addRow("excel 97-2003") << 1 << QStringList({"*.xls"});
    QTest::addRow("excel") << 2 << QStringList({"*.xlsx", "*.xlsm"});
    QTest::addRow("opendocument") << 3 << QStringList({"*.ods"});
    QTest::addRow("delimited text") << 4 << QStringList({"*.csv", "*.tsv", "*.txt"});
  }

  // The patterns the dialog's file list applies under each filter (other files are hidden, not
  // greyed), and the filter stays chosen for next time. The list itself fills on a thread of its
  // own, so the patterns it filters by are checked instead of waiting for it.
  void openDialogFilterShowsItsFormats() {
    QFETCH(int, filter);
    QFETCH(QStringList, patterns);
    QFileDialog& dialog = *form_->OpenDialog1;
    dialog.selectNameFilter(dialog.nameFilters().at(filter));
    form_->SpeedButton1->click();  // cancelled
    QCOMPARE(dialog.selectedNameFilter(), dialog.nameFilters().at(filter));
    // The model is a child of Qt's own widget-based dialog; a native dialog has none to find.
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model != nullptr);
    QCOMPARE(model->nameFilters(), patterns);
    QVERIFY(!model->nameFilterDisables());
  }

  void customIconSwitch() {
    form_->CheckBox1->click();
    QVERIFY(form_->Edit4->isEnabled());
    QVERIFY(form_->SpeedButton3->isEnabled());
    QVERIFY(!form_->Edit4->toolTip().isEmpty());
    form_->CheckBox1->click();
    QVERIFY(!form_->Edit4->isEnabled());
    QVERIFY(!form_->SpeedButton3->isEnabled());
    QCOMPARE(form_->Edit4->toolTip(), QString());
  }

  void unknownIconKeepsPreview() {
    QTemporaryDir folder;
    const QString gif = folder.filePath(QStringLiteral("icon.gif"));
    QFile file(gif);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("GIF89a");
    file.close();
    form_->CheckBox1->click();
    dialogs_->ChooseFile(gif);
    form_->SpeedButton3->click();
    // The box takes the bare file name, not the full path, and keeps it even though the picture is
    // refused.
    QCOMPARE(form_->Edit4->text(), QStringLiteral("icon.gif"));
    QVERIFY(form_->Image1->pixmap().isNull());
    QCOMPARE(dialogs_->MessageTexts(), QStringList({"Unknown picture file extension (.gif)"}));
    QCOMPARE(dialogs_->Messages().front().title, QStringLiteral("Merrowin"));
    QCOMPARE(dialogs_->Messages().front().icon, QMessageBox::Critical);
  }

  // The number typed in a box becomes that box's own width in pixels once it is left. $FA is
  // hexadecimal, 15 * 16 + 10 = 250; -5 is raised to 0; text that is no integer, the empty string
  // included, gives an error and leaves the width at 100.
  void widthBoxExit_data() {
    QTest::addColumn<bool>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("errors");
    QTest::addRow("field_250") << true << "250" << 250 << QStringList();
    QTest::addRow("field_hex_FA") << true << "$FA" << 250 << QStringList();
    QTest::addRow("field_zero") << true << "0" << 0 << QStringList();
    QTest::addRow("field_negative_clamps") << true << "-5" << 0 << QStringList();
    QTest::addRow("field_letters")
        << true << "abc" << 100 << QStringList({"'abc' is not a valid integer value."});
    QTest::addRow("content_empty")
        << false << "" << 100 << QStringList({"'' is not a valid integer value."});
    QTest::addRow("content_60") << false << "60" << 60 << QStringList();
  }

  void widthBoxExit() {
    QFETCH(bool, field);
    QFETCH(QString, typed);
    QFETCH(int, width);
    QFETCH(QStringList, errors);
    ShowActive();
    QLineEdit* box = field ? form_->FieldWidth : form_->ContentWidth;
    box->setFocus();
    box->setText(typed);
    // Neither Enter nor a click on a speed button leaves the box.
    QTest::keyClick(box, Qt::Key_Return);
    // The button takes focus by Tab only, so the box keeps it; the file dialog this opens has
    // nothing scripted and is cancelled.
    QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
    QCOMPARE(box->width(), 100);
    QCOMPARE(QApplication::focusWidget(), box);
    // Tab moves the focus on, and only then is the width applied or the error shown.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->width(), width);
    QCOMPARE(dialogs_->MessageTexts(), errors);
    QCOMPARE(form_->DBGrid1->geometry(), QRect(8, 96, 753, 225));
  }

  void creditLabel() {
    ShowActive();
    QLabel* label = form_->Label3;
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(label, &enter);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    // Leaving sets black, not the purple that startState() finds on the label at first.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));

    UrlRecorder recorder;
    // Both schemes are routed to the recorder, so that no browser is started whichever one
    // kHomePage uses.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
    QWindow* window = form_->windowHandle();
    const QPoint at = label->mapTo(form_.get(), QPoint(4, 4));
    // The double click holds two presses and the right click one, each opening the page, hence
    // three addresses below. The events go to the window, at the label's position mapped into it,
    // so Qt delivers them as it would real mouse input.
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    // Removed before the comparison, because a failing QCOMPARE returns at once and recorder is a
    // local that ends with this function.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const QString home = QString::fromUtf8(merrowin::kHomePage.data()) + "/";
    QCOMPARE(recorder.opened, QStringList({home, home, home}));
  }

  // Both paths are empty in each row. With abc as the width only the width message appears, so the
  // widths are read before the paths are looked at; with 100 the path message is the one shown.
  void convertRefusesEmptyPathsAfterWidths_data() {
    QTest::addColumn<QString>("fieldWidth");
    QTest::addColumn<QString>("message");
    QTest::addRow("widths_first") << "abc"
                                  << "'abc' is not a valid integer value.";
    QTest::addRow("empty_paths") << "100"
                                 << "目标文件和源文件不能为空，请重试";
  }

  void convertRefusesEmptyPathsAfterWidths() {
    QFETCH(QString, fieldWidth);
    QFETCH(QString, message);
    form_->FieldWidth->setText(fieldWidth);
    form_->Button1->click();
    QCOMPARE(dialogs_->MessageTexts(), QStringList({message}));
  }

  // Both widths are bad, yet a single message names x: the first failure ends the conversion
  // before ContentWidth is reported.
  void convertReadsTheFieldWidthFirst() {
    form_->FieldWidth->setText(QStringLiteral("x"));
    form_->ContentWidth->setText(QStringLiteral("y"));
    form_->Button1->click();
    QCOMPARE(dialogs_->MessageTexts(), QStringList({"'x' is not a valid integer value."}));
  }

  void informationDialogShape() {
    form_->Button1->click();
    QCOMPARE(dialogs_->Messages().size(), size_t{1});
    const DialogScript::ShownMessage& shown = dialogs_->Messages().front();
    QCOMPARE(shown.title, QStringLiteral("Merrowin"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QStringList({"OK"}));
  }

  // A workbook only typed into the box is opened by 转换; one that is not there stops it.
  void convertWithoutWorkbookOpensTheTypedOne() {
    form_->Edit1->setText(QStringLiteral("typed.xls"));
    form_->Edit2->setText(QStringLiteral("out.kml"));
    form_->Button1->click();
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList({"Cannot open workbook \"typed.xls\": No such file or directory."}));
  }

  // The chosen path stays in the box although the open fails, the count stays 0, the grid has no
  // rows, and exactly one error box is shown.
  void failedOpenKeepsPathAndCount() {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("none.xls"));
    dialogs_->ChooseFile(missing);
    form_->SpeedButton1->click();
    QCOMPARE(form_->Edit1->text(), missing);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("0"));
    QCOMPARE(form_->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(dialogs_->Messages().size(), size_t{1});
    QCOMPARE(dialogs_->Messages().front().icon, QMessageBox::Critical);
  }

  void localeChangeRereadsFormats() {
    // An unset variable and an empty one both come back from qgetenv() as an empty array, so
    // whether it was set is kept apart.
    const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "de_DE.UTF-8");
    // Changing the environment tells the window nothing; the event is what makes it read the
    // formats again.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    // Copied before the environment is put back and compared after, so that a failing comparison
    // cannot leave LC_ALL changed for later tests.
    const std::string separator = form_->mainCore.Formats().decimalSeparator;
    if (wasSet) {
      qputenv("LC_ALL", saved);
    } else {
      qunsetenv("LC_ALL");
    }
    QCOMPARE(QString::fromStdString(separator), QStringLiteral(","));
  }
};

// Supplies main() with a QApplication; the moc include after it is needed because the Q_OBJECT
// classes are defined in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
