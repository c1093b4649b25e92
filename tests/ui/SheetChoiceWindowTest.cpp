#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <optional>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "conversion/Datum.h"
#include "ui/ChoicePanel.h"
#include "ui/ColumnChoiceBar.h"
#include "ui/DatumChoice.h"
#include "ui/MapSide.h"
#include "ui/RecordGrid.h"
#include "ui/SheetChoiceBar.h"
#include "ui/SheetLine.h"
#include "ui/StyleRow.h"
#include "ui/Unit1.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapView.h"

using merrowin::ui::TForm1;

namespace {

// No sheet1: 工作表1 (序号, 名称, 纬度, 经度, 类别) with three places, then 坐标 (名称, 坐标,
// 备注) with two places whose cell holds both coordinates.
const QString kSheetChoices = kFixtures + QStringLiteral("sheet_choices.xls");
const QString kStandardEntry = QStringLiteral("KML 文件，UTF-8 标准格式(*.kml)");

// The entries of a combo box.
QStringList Entries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

// Chooses entry `index` of `box` as the mouse does: a click opens its list, a click on the
// entry chooses it.
void ChooseEntry(QComboBox* box, int index) {
  ClickOn(box);
  QAbstractItemView* list = box->view();
  QTRY_VERIFY(list->isVisible());
  const QModelIndex entry = list->model()->index(index, 0);
  list->scrollTo(entry);
  ClickOn(list->viewport(), list->visualRect(entry).center());
  QTRY_VERIFY(!list->isVisible());
}

}  // namespace

// The worksheet, column, description, 样式 and datum choices of the window, through clicks.
class SheetChoiceWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DialogScript> dialogs_;
  std::unique_ptr<TForm1> form_;
  QTemporaryDir folder_;

  merrowin::ui::ChoicePanel* Choices() const { return form_->Choices1; }
  merrowin::ui::ColumnChoiceBar* Columns() const { return form_->Choices1->Columns(); }
  const QAbstractItemModel* Grid() const { return form_->DBGrid1->model(); }
  merrowin::ui::MapView* Map() const { return form_->MapSide1->View(); }

  void Open(const QString& workbook) {
    QVERIFY2(QFile::exists(workbook), qPrintable(workbook));
    dialogs_->ChooseFile(workbook);
    ClickOn(form_->SpeedButton1);
    QVERIFY(dialogs_->Messages().empty());
  }

  // Converts to `name` in the folder; the output dialog's `entry` when given, else typed.
  QString Convert(const QString& name, const QString& entry = {}) {
    const QString output = folder_.filePath(name);
    if (entry.isEmpty()) {
      form_->Edit2->setText(output);
    } else {
      dialogs_->ChooseFile(output, entry);
      ClickOn(form_->SpeedButton2);
    }
    ClickOn(form_->Button1);
    return WrittenText(output);
  }

  // Types `text` into a cell of the grid: a click, Enter, the keys, Enter.
  void TypeIntoCell(int row, int column, const QString& text) {
    merrowin::ui::RecordGrid* grid = form_->DBGrid1;
    const QModelIndex cell = grid->model()->index(row, column);
    ClickOn(grid->viewport(), grid->visualRect(cell).center());
    PressKey(grid, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != grid && grid->isAncestorOf(editor));
    PressKey(editor, Qt::Key_A, Qt::ControlModifier);
    TypeText(editor, text);
    PressKey(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->model()->index(row, column).data().toString(), text);
  }

  // The map's point of `record`, or none.
  std::optional<merrowin::ui::MapPoint> PointOf(int record) const {
    const auto slot = Map()->Points().SlotOf(record);
    if (slot < 0) return std::nullopt;
    return Map()->Points().At(static_cast<std::size_t>(slot));
  }

 private slots:
  void init() {
    QSettings(QStringLiteral("merrowin"), QStringLiteral("merrowin")).clear();
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActiveWindow(*form_));
  }

  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  void sheetBoxListsTheWorksheetsAndReadsTheChosenOne();
  void choosingAnotherSheetAsksAboutEdits_data();
  void choosingAnotherSheetAsksAboutEdits();
  void guessedSheetConvertsWithNoChoiceMade();
  void choosingColumnsMarksTheGridAndMovesTheMap();
  void descriptionChecklistSetsTheDescription();
  void styleRowFollowsTheFormAndReachesTheKml();
  void datumChoiceConvertsAndIsRemembered();
};

void SheetChoiceWindowTest::sheetBoxListsTheWorksheetsAndReadsTheChosenOne() {
  merrowin::ui::SheetChoiceBar* sheets = form_->SheetBar1;
  QVERIFY(!sheets->Box()->isEnabled());
  // sheet1 is read even when it is not the first sheet; the columns stay the first three.
  Open(kFixtures + QStringLiteral("places.xls"));
  QCOMPARE(Entries(sheets->Box()), QStringList({"说明", "sheet1"}));
  QCOMPARE(sheets->Box()->currentText(), QStringLiteral("sheet1"));
  QVERIFY(sheets->Box()->isEnabled());
  QCOMPARE(Choices()->Line()->text(), QStringLiteral("已读取工作表“sheet1”"));
  QCOMPARE(Columns()->NameBox()->currentText(), QStringLiteral("名称"));
  QCOMPARE(Columns()->LongitudeBox()->currentText(), QStringLiteral("经度"));
  QCOMPARE(Columns()->LatitudeBox()->currentText(), QStringLiteral("纬度"));

  // Without sheet1 the first sheet is read, its columns guessed from its header.
  Open(kSheetChoices);
  QCOMPARE(Entries(sheets->Box()), QStringList({"工作表1", "坐标"}));
  QCOMPARE(sheets->Box()->currentIndex(), 0);
  QCOMPARE(Grid()->rowCount(), 3);
  QCOMPARE(Choices()->Line()->text(),
           QStringLiteral("已读取工作表“工作表1”；按表头猜测：名称取自“名称”列，"
                          "经度、纬度取自“经度”“纬度”列"));
  QCOMPARE(Columns()->NameBox()->currentIndex(), 1);
  QCOMPARE(Columns()->LongitudeBox()->currentIndex(), 3);
  QCOMPARE(Columns()->LatitudeBox()->currentIndex(), 2);
  QVERIFY(!Columns()->CombinedCheck()->isChecked());

  // Choosing the other sheet reads it, and guesses its one coordinate column.
  ChooseEntry(sheets->Box(), 1);
  QVERIFY(dialogs_->Messages().empty());
  QCOMPARE(sheets->Box()->currentText(), QStringLiteral("坐标"));
  QCOMPARE(Grid()->rowCount(), 2);
  QCOMPARE(Grid()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("坐标"));
  QCOMPARE(form_->Edit3->text(), QStringLiteral("3"));
  QCOMPARE(Choices()->Line()->text(),
           QStringLiteral("已读取工作表“坐标”；按表头猜测：名称取自“名称”列，"
                          "坐标取自“坐标”列（经度在前）"));
  QVERIFY(Columns()->CombinedCheck()->isChecked());
  QCOMPARE(Columns()->CoordinatesBox()->currentText(), QStringLiteral("坐标"));
  QVERIFY(!Columns()->LongitudeBox()->isEnabled());
  QCOMPARE(Map()->Points().Size(), std::size_t{2});
  QCOMPARE(PointOf(1)->longitude, 108.9398);
  QCOMPARE(PointOf(1)->latitude, 34.3416);
}

void SheetChoiceWindowTest::choosingAnotherSheetAsksAboutEdits_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("sheetAfter");
  QTest::addColumn<QString>("cellAfter");  // the first record's second cell
  QTest::addRow("cancelled: the edit stays") << "取消" << "工作表1" << "新名";
  QTest::addRow("edits discarded: the sheet is read") << "放弃修改" << "坐标" << "91.1322,29.6604";
}

void SheetChoiceWindowTest::choosingAnotherSheetAsksAboutEdits() {
  QFETCH(QString, answer);
  QFETCH(QString, sheetAfter);
  QFETCH(QString, cellAfter);
  Open(kSheetChoices);
  // Without edits no question is asked: back and forth.
  ChooseEntry(form_->SheetBar1->Box(), 1);
  ChooseEntry(form_->SheetBar1->Box(), 0);
  QVERIFY(dialogs_->Messages().empty());

  TypeIntoCell(0, 1, QStringLiteral("新名"));
  dialogs_->Press(answer);
  ChooseEntry(form_->SheetBar1->Box(), 1);
  QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
  const DialogScript::ShownMessage& question = dialogs_->Messages().front();
  QCOMPARE(question.title, QStringLiteral("Merrowin"));
  QCOMPARE(question.text, QStringLiteral("表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？"));
  QCOMPARE(question.icon, QMessageBox::Warning);
  QStringList buttons = question.buttons;
  buttons.sort();
  QCOMPARE(buttons, QStringList({"取消", "放弃修改"}));
  QCOMPARE(form_->SheetBar1->Box()->currentText(), sheetAfter);
  QCOMPARE(Grid()->index(0, 1).data().toString(), cellAfter);
}

void SheetChoiceWindowTest::guessedSheetConvertsWithNoChoiceMade() {
  Open(kSheetChoices);
  const QString kml = Convert(QStringLiteral("guessed.kml"));
  QCOMPARE(dialogs_->MessageTexts(), QStringList({"转换完毕，欢迎使用"}));
  QVERIFY(kml.contains(QStringLiteral("<name>北京</name>")));
  QVERIFY(kml.contains(QStringLiteral("<coordinates>116.397,39.909,0</coordinates>")));
  QVERIFY(kml.contains(QStringLiteral("<coordinates>113.264,23.129,0</coordinates>")));
  QCOMPARE(kml.count(QStringLiteral("<Placemark")), 3);
}

void SheetChoiceWindowTest::choosingColumnsMarksTheGridAndMovesTheMap() {
  Open(kSheetChoices);
  for (int column = 0; column < Grid()->columnCount(); ++column) {
    QVERIFY(!Grid()->index(0, column).data(Qt::BackgroundRole).isValid());
  }
  QCOMPARE(Map()->Points().Size(), std::size_t{3});

  // The name as latitude: every such cell is marked at once, the 纬度 column no longer.
  ChooseEntry(Columns()->LatitudeBox(), 1);
  QCOMPARE(Grid()->index(0, 1).data(Qt::ToolTipRole).toString(),
           QStringLiteral("纬度“北京”不是坐标"));
  QVERIFY(Grid()->index(2, 1).data(Qt::BackgroundRole).isValid());
  QVERIFY(!Grid()->index(0, 2).data(Qt::BackgroundRole).isValid());
  QCOMPARE(Map()->Points().Size(), std::size_t{0});
  QCOMPARE(form_->MapSide1->Panel()->ProblemRecords(), std::vector<int>({0, 1, 2}));

  // Latitude and longitude the wrong way round: the pair is marked swapped.
  ChooseEntry(Columns()->LatitudeBox(), 3);
  ChooseEntry(Columns()->LongitudeBox(), 2);
  QCOMPARE(Grid()->index(1, 2).data(Qt::ToolTipRole).toString(),
           QStringLiteral("经纬度可能颠倒"));
  QVERIFY(Grid()->index(1, 3).data(Qt::BackgroundRole).isValid());

  // Back to the guessed columns: nothing marked, every place on the map, named by 名称.
  ChooseEntry(Columns()->LongitudeBox(), 3);
  ChooseEntry(Columns()->LatitudeBox(), 2);
  QVERIFY(!Grid()->index(1, 2).data(Qt::BackgroundRole).isValid());
  QCOMPARE(Map()->Points().Size(), std::size_t{3});
  QCOMPARE(PointOf(1)->name, QStringLiteral("上海"));
  ChooseEntry(Columns()->NameBox(), 4);
  QCOMPARE(PointOf(1)->name, QStringLiteral("乙"));

  // One column holding both, read the other way round: the cell itself is marked.
  ChooseEntry(form_->SheetBar1->Box(), 1);
  QVERIFY(!Grid()->index(0, 1).data(Qt::BackgroundRole).isValid());
  ChooseEntry(Columns()->OrderBox(), 1);
  QCOMPARE(Grid()->index(0, 1).data(Qt::ToolTipRole).toString(),
           QStringLiteral("经纬度可能颠倒"));
  QCOMPARE(Map()->Points().Size(), std::size_t{0});
  // Unticking the one column reads the 2nd and 3rd columns as longitude and latitude again.
  ClickOn(Columns()->CombinedCheck());
  QVERIFY(Columns()->LongitudeBox()->isEnabled());
  QCOMPARE(Grid()->index(0, 1).data(Qt::ToolTipRole).toString(),
           QStringLiteral("经度“91.1322,29.6604”不是坐标"));
  QCOMPARE(Grid()->index(0, 2).data(Qt::ToolTipRole).toString(),
           QStringLiteral("纬度“高原”不是坐标"));
}

void SheetChoiceWindowTest::descriptionChecklistSetsTheDescription() {
  Open(kSheetChoices);
  form_->Edit3->setText(QStringLiteral("2"));
  QStringList listed;
  QList<bool> tickedAtFirst;
  dialogs_->Drive([&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>();
    for (int row = 0; row < list->count(); ++row) {
      listed << list->item(row)->text();
      tickedAtFirst << (list->item(row)->checkState() == Qt::Checked);
    }
    // 序号 off, 类别 on, by the keyboard: Space ticks the current entry.
    list->setFocus();
    PressKey(list, Qt::Key_Home);
    PressKey(list, Qt::Key_Space);
    PressKey(list, Qt::Key_End);
    PressKey(list, Qt::Key_Space);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("确定")) ClickOn(button);
    }
  });
  ClickOn(Columns()->DescriptionButton());
  QCOMPARE(listed, QStringList({"序号", "名称", "纬度", "经度", "类别"}));
  QCOMPARE(tickedAtFirst, QList<bool>({true, true, false, false, false}));
  QCOMPARE(Columns()->Chosen().description, std::optional<std::vector<int>>({1, 4}));

  const QString kml = Convert(QStringLiteral("described.kml"));
  // Headers stand only in the descriptions: 类别 in each of the three, the others in none.
  QCOMPARE(kml.count(QStringLiteral("类别")), 3);
  QCOMPARE(kml.count(QStringLiteral("甲")), 2);
  for (const char* header : {"序号", "纬度", "经度"}) {
    QVERIFY2(!kml.contains(QString::fromUtf8(header)), header);
  }

  // Cancelling keeps the list chosen before.
  dialogs_->Drive([](QDialog& dialog) { PressKey(&dialog, Qt::Key_Escape); });
  ClickOn(Columns()->DescriptionButton());
  QCOMPARE(Columns()->Chosen().description, std::optional<std::vector<int>>({1, 4}));
}

void SheetChoiceWindowTest::styleRowFollowsTheFormAndReachesTheKml() {
  merrowin::ui::StyleRow* styles = Choices()->Styles();
  Open(kSheetChoices);
  QCOMPARE(Entries(styles->FolderBox()), QStringList({"", "序号", "名称", "纬度", "经度", "类别"}));
  form_->Edit2->setText(folder_.filePath(QStringLiteral("typed.kml")));
  QVERIFY(!styles->isEnabled());
  form_->Edit2->setText(folder_.filePath(QStringLiteral("typed.KMZ")));
  QVERIFY(styles->isEnabled());
  form_->Edit2->setText(folder_.filePath(QStringLiteral("typed.kml")));
  QVERIFY(!styles->isEnabled());
  // The save dialog's standard entry enables the row before converting.
  dialogs_->ChooseFile(folder_.filePath(QStringLiteral("styled.kml")), kStandardEntry);
  ClickOn(form_->SpeedButton2);
  QVERIFY(styles->isEnabled());
  ChooseEntry(styles->FolderBox(), 5);
  ClickOn(styles->FieldsCheck());
  QVERIFY(!styles->FieldsCheck()->isChecked());
  ClickOn(form_->Button1);
  const QString kml = WrittenText(folder_.filePath(QStringLiteral("styled.kml")));
  QCOMPARE(kml.count(QStringLiteral("<Folder>")), 2);
  QVERIFY(kml.contains(QStringLiteral("<Folder><name>甲</name>")));
  QVERIFY(kml.contains(QStringLiteral("<Folder><name>乙</name>")));
  QVERIFY(!kml.contains(QStringLiteral("<Schema")));

  // The classic form, chosen in the 格式 box, has no folders, whatever the row holds.
  form_->FormatCombo->setFocus();
  PressKey(form_->FormatCombo, Qt::Key_Home);
  QVERIFY(!styles->isEnabled());
  const QString classic = Convert(QStringLiteral("classic.kml"));
  QVERIFY(!classic.contains(QStringLiteral("<name>甲</name>")));
  QVERIFY(classic.contains(QStringLiteral("<name>北京</name>")));
}

void SheetChoiceWindowTest::datumChoiceConvertsAndIsRemembered() {
  merrowin::ui::DatumChoice* datum = Choices()->Datums();
  QCOMPARE(Entries(datum->Box()),
           QStringList({"WGS-84", "GCJ-02（高德、腾讯）", "BD-09（百度）"}));
  QCOMPARE(datum->Box()->currentIndex(), 0);
  Open(kSheetChoices);
  QCOMPARE(PointOf(0)->longitude, 116.397);
  ChooseEntry(datum->Box(), 1);
  const merrowin::LonLat wgs84 = merrowin::ToWgs84(merrowin::Datum::Gcj02, 116.397, 39.909);
  QCOMPARE(PointOf(0)->longitude, wgs84.longitude);
  QCOMPARE(PointOf(0)->latitude, wgs84.latitude);
  QVERIFY(std::abs(wgs84.longitude - 116.397) > 1e-3);

  const QString kml = Convert(QStringLiteral("gcj02.kml"));
  QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
  QVERIFY(dialogs_->Messages().front().text.startsWith(QStringLiteral("转换完毕，欢迎使用\n")));
  QVERIFY(dialogs_->Messages().front().text.contains(QStringLiteral("GCJ-02")));
  // Written with at most 8 decimals.
  const qsizetype start = kml.indexOf(QStringLiteral("<coordinates>")) + 13;
  const QStringList written = kml.mid(start, kml.indexOf('<', start) - start).split(',');
  QCOMPARE(written.size(), 3);
  QVERIFY(std::abs(written[0].toDouble() - wgs84.longitude) <= 0.5e-8);
  QVERIFY(std::abs(written[1].toDouble() - wgs84.latitude) <= 0.5e-8);

  // The next window starts with the datum chosen last.
  form_.reset();
  form_ = std::make_unique<TForm1>();
  QCOMPARE(form_->Choices1->Datums()->Chosen(), merrowin::Datum::Gcj02);
  QCOMPARE(form_->Choices1->Datums()->Box()->currentIndex(), 1);
}

QTEST_MAIN(SheetChoiceWindowTest)
#include "SheetChoiceWindowTest.moc"
