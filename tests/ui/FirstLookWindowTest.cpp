#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "ui/ChoicePanel.h"
#include "ui/ColumnChoiceBar.h"
#include "ui/DatumChoice.h"
#include "ui/MapSide.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/SheetChoiceBar.h"
#include "ui/SheetLine.h"
#include "ui/Unit1.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapView.h"

using merrowin::ui::TForm1;

namespace {

const QString kPlaces = QStringLiteral(MERROWIN_SOURCE_DIR "/tests/fixtures/map_places.xls");
const QString kReadingRest = QStringLiteral("正在读取其余的行");
constexpr int kFirstLook = 40;
constexpr int kRecords = 3000;
// More than the map takes in one by one: the rest reaches it as a whole, read beside the window.
constexpr int kManyRecords = 6000;

// Places 地点0, 地点1, … each with its own coordinates, as delimited text; `tail` follows the
// last record. 3000 records are some 90 KB, past the reader's first 64 KB chunk.
QByteArray PlacesText(int records, const QByteArray& tail = {}) {
  QByteArray text = "名称,经度,纬度\n";
  for (int i = 0; i < records; ++i) {
    text += QStringLiteral("地点%1,%2,%3\n")
                .arg(i)
                .arg(100 + i / 1000.0, 0, 'f', 3)
                .arg(30 + i / 2000.0, 0, 'f', 4)
                .toUtf8();
  }
  return text + tail;
}

// Places under the headers 代码,备注,经度,纬度, with an empty, a wordy or an out-of-range
// coordinate every few records, past the first look too. The codes are numbers; with
// `codesTurnToText` they are texts past the first look, so the whole sheet's guess takes its
// names from 代码 where the first look's takes them from 备注.
QByteArray CodedPlacesText(int records, bool codesTurnToText) {
  QByteArray text = "代码,备注,经度,纬度\n";
  for (int i = 0; i < records; ++i) {
    const QString code =
        codesTurnToText && i >= kFirstLook ? QStringLiteral("C%1").arg(i) : QString::number(i);
    QString longitude = QString::number(100 + i / 1000.0, 'f', 3);
    QString latitude = QString::number(30 + i / 2000.0, 'f', 4);
    if (i % 97 == 5) longitude.clear();
    if (i % 89 == 7) latitude = QStringLiteral("北");
    if (i % 83 == 3) longitude = QStringLiteral("200");
    text += QStringLiteral("%1,备注%2,%3,%4\n").arg(code).arg(i).arg(longitude, latitude).toUtf8();
  }
  return text;
}

}  // namespace

// A sheet longer than the first look: shown at once, the rest read behind the grid.
class FirstLookWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DialogScript> dialogs_;
  std::unique_ptr<TForm1> form_;
  QTemporaryDir folder_;

  // What the window shows of a sheet's places: the choices, the map's points and problem
  // records, and the problem count below the grid.
  struct PlacesShown {
    merrowin::PlaceColumns columns;
    QStringList points;
    QList<int> problems;
    QString count;
  };

  merrowin::ui::RecordTableModel* Grid() const { return form_->DataSource1; }
  QString SheetLineText() const { return form_->Choices1->Line()->text(); }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
  }

  PlacesShown Shown() const {
    PlacesShown shown{form_->Choices1->PlaceColumnsChosen(), {}, {}, form_->ProblemCount->text()};
    const merrowin::ui::MapPointSet& points = form_->MapSide1->View()->Points();
    for (std::size_t slot = 0; slot < points.Size(); ++slot) {
      const merrowin::ui::MapPoint& point = points.At(slot);
      shown.points << QStringLiteral("%1 %2 %3 %4")
                          .arg(point.record)
                          .arg(point.longitude, 0, 'g', 17)
                          .arg(point.latitude, 0, 'g', 17)
                          .arg(point.name);
    }
    shown.points.sort();
    for (const int record : form_->MapSide1->Panel()->ProblemRecords()) shown.problems << record;
    return shown;
  }

  // Chooses as the user would, without turning the event loop, so the rest cannot land first.
  static void ChooseAtOnce(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  void OpenLong(const QString& path) {
    QVERIFY(!path.isEmpty());
    QVERIFY(form_->OpenChosenWorkbook(path));
    // Nothing of the rest lands before the window's thread turns to it.
    QCOMPARE(Grid()->rowCount(), kFirstLook);
    QVERIFY(!Grid()->IsWhole());
    QVERIFY(SheetLineText().contains(kReadingRest));
  }

 private slots:
  void init() {
    QSettings(QStringLiteral("merrowin"), QStringLiteral("merrowin")).clear();
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
    form_->SetFirstLookRecords(kFirstLook);
    QVERIFY(ShowActiveWindow(*form_));
  }

  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  void longSheetShowsItsFirstLookThenTheWhole();
  void placesAfterTheRestAreThoseOfTheWholeSheet_data();
  void placesAfterTheRestAreThoseOfTheWholeSheet();
  void smallSheetIsWholeAtOnce();
  void convertingDuringTheReadWaitsAndWritesEveryRecord();
  void openingAnotherWorkbookDropsTheRead();
  void closingTheWindowDuringTheReadDropsIt();
  void lateFailureEmptiesTheGridWithItsMessage();
};

void FirstLookWindowTest::longSheetShowsItsFirstLookThenTheWhole() {
  OpenLong(Write(QStringLiteral("long.csv"), PlacesText(kRecords)));
  merrowin::ui::RecordGrid* grid = form_->DBGrid1;
  const QModelIndex cell = Grid()->index(25, 1);
  // The first look is shown but not edited: what is typed would be lost in the swap.
  QCOMPARE(cell.data().toString(), QStringLiteral("100.025"));
  QVERIFY(!(Grid()->flags(cell) & Qt::ItemIsEditable));
  grid->setCurrentIndex(cell);
  grid->scrollTo(cell);
  grid->setColumnWidth(1, 77);
  grid->setFocus();
  PressKey(grid, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), grid);
  // Typing elsewhere goes on while the rest is read.
  form_->Edit3->setFocus();
  TypeKeys(form_->Edit3, QStringLiteral("2"));
  QTRY_COMPARE_WITH_TIMEOUT(Grid()->rowCount(), kRecords, 10000);
  QVERIFY(Grid()->IsWhole());
  QCOMPARE(Grid()->CurrentRow(), 25);
  QCOMPARE(grid->currentIndex(), Grid()->index(25, 1));
  QCOMPARE(grid->columnWidth(1), 77);
  QVERIFY(!Grid()->HasEdits());
  QVERIFY(Grid()->flags(cell) & Qt::ItemIsEditable);
  QCOMPARE(Grid()->index(kRecords - 1, 0).data().toString(), QStringLiteral("地点2999"));
  QVERIFY(!SheetLineText().contains(kReadingRest));
  QVERIFY(dialogs_->Messages().empty());
}

void FirstLookWindowTest::placesAfterTheRestAreThoseOfTheWholeSheet_data() {
  QTest::addColumn<bool>("codesTurnToText");
  QTest::addColumn<int>("nameChosen");   // a column chosen while the rest is read; -1 none
  QTest::addColumn<int>("datumChosen");  // an entry of the datum box chosen meanwhile; -1 none
  QTest::addColumn<int>("nameShown");    // the name column once the whole sheet is in
  QTest::addRow("guess_kept") << false << -1 << -1 << 1;
  QTest::addRow("guess_changed_past_the_first_look") << true << -1 << -1 << 0;
  QTest::addRow("name_chosen_meanwhile") << false << 0 << -1 << 0;
  QTest::addRow("datum_chosen_meanwhile") << false << -1 << 1 << 1;
  QTest::addRow("both_chosen_as_the_guess_changes") << true << 2 << 2 << 2;
}

// The map, its problem strip and the count below the grid are read beside the window with the
// rest; they show what the same sheet read whole with the same choices shows.
void FirstLookWindowTest::placesAfterTheRestAreThoseOfTheWholeSheet() {
  QFETCH(bool, codesTurnToText);
  QFETCH(int, nameChosen);
  QFETCH(int, datumChosen);
  QFETCH(int, nameShown);
  const QString path =
      Write(QStringLiteral("coded.csv"), CodedPlacesText(kManyRecords, codesTurnToText));
  merrowin::ui::ColumnChoiceBar* columns = form_->Choices1->Columns();
  const auto choose = [&] {
    if (nameChosen >= 0) ChooseAtOnce(columns->NameBox(), nameChosen);
    if (datumChosen >= 0) ChooseAtOnce(columns->Datums()->Box(), datumChosen);
  };

  OpenLong(path);
  QCOMPARE(columns->NameBox()->currentIndex(), 1);
  choose();
  QVERIFY(!Grid()->IsWhole());
  QTRY_VERIFY_WITH_TIMEOUT(Grid()->IsWhole(), 10000);
  const PlacesShown afterRest = Shown();

  form_->SetFirstLookRecords(kManyRecords * 2);
  QVERIFY(form_->OpenChosenWorkbook(path));
  QVERIFY(Grid()->IsWhole());
  choose();
  const PlacesShown whole = Shown();

  QCOMPARE(afterRest.columns.name, nameShown);
  QVERIFY(afterRest.columns == whole.columns);
  QCOMPARE(afterRest.points.size(), whole.points.size());
  QCOMPARE(afterRest.points, whole.points);
  QVERIFY(!whole.problems.isEmpty());
  QCOMPARE(afterRest.problems, whole.problems);
  QVERIFY(!whole.count.isEmpty());
  QCOMPARE(afterRest.count, whole.count);
  QVERIFY(dialogs_->Messages().empty());
}

void FirstLookWindowTest::smallSheetIsWholeAtOnce() {
  QVERIFY(
      form_->OpenChosenWorkbook(Write(QStringLiteral("short.csv"), PlacesText(kFirstLook - 1))));
  QCOMPARE(Grid()->rowCount(), kFirstLook - 1);
  QVERIFY(Grid()->IsWhole());
  QVERIFY(!SheetLineText().contains(kReadingRest));
}

void FirstLookWindowTest::convertingDuringTheReadWaitsAndWritesEveryRecord() {
  OpenLong(Write(QStringLiteral("long.csv"), PlacesText(kRecords)));
  const QString output = folder_.filePath(QStringLiteral("long.kml"));
  form_->Edit2->setText(output);
  form_->Button1Click();
  QCOMPARE(dialogs_->MessageTexts(), QStringList({"转换完毕，欢迎使用"}));
  const QString written = WrittenText(output);
  QCOMPARE(written.count(QStringLiteral("<Placemark>")), kRecords);
  QVERIFY(written.contains(QStringLiteral("地点2999")));
  QCOMPARE(Grid()->rowCount(), kRecords);
}

void FirstLookWindowTest::openingAnotherWorkbookDropsTheRead() {
  OpenLong(Write(QStringLiteral("long.csv"), PlacesText(kRecords)));
  QVERIFY(form_->OpenChosenWorkbook(kPlaces));
  const int places = Grid()->rowCount();
  QVERIFY(places > 0 && places < kFirstLook);
  QVERIFY(Grid()->IsWhole());
  // Long enough for the dropped read to have landed, had it not been dropped.
  QTest::qWait(500);
  QCOMPARE(Grid()->rowCount(), places);
  QVERIFY(!SheetLineText().contains(kReadingRest));
  QVERIFY(dialogs_->Messages().empty());
}

void FirstLookWindowTest::closingTheWindowDuringTheReadDropsIt() {
  OpenLong(Write(QStringLiteral("long.csv"), PlacesText(kRecords)));
  QVERIFY(form_->close());
  form_.reset();
  QTest::qWait(300);
  QVERIFY(dialogs_->Messages().empty());
}

void FirstLookWindowTest::lateFailureEmptiesTheGridWithItsMessage() {
  // A NUL far past the first look: delimited text that turns out to be none.
  const QString damaged =
      Write(QStringLiteral("damaged.csv"), PlacesText(kRecords, QByteArray("x\0y\n", 4)));
  QVERIFY(!damaged.isEmpty());
  // The box a whole read shows at once is the one the late failure shows.
  form_->SetFirstLookRecords(kRecords * 2);
  dialogs_->ChooseFile(damaged);
  ClickOn(form_->SpeedButton1);
  QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
  const DialogScript::ShownMessage atOnce = dialogs_->Messages().front();
  QVERIFY(!atOnce.text.isEmpty());

  form_->SetFirstLookRecords(kFirstLook);
  QVERIFY(form_->OpenChosenWorkbook(kPlaces));
  dialogs_->ChooseFile(damaged);
  ClickOn(form_->SpeedButton1);
  QCOMPARE(Grid()->rowCount(), kFirstLook);
  QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
  QTRY_COMPARE_WITH_TIMEOUT(dialogs_->Messages().size(), std::size_t{2}, 10000);
  const DialogScript::ShownMessage late = dialogs_->Messages().back();
  QCOMPARE(late.text, atOnce.text);
  QCOMPARE(late.icon, atOnce.icon);
  QCOMPARE(Grid()->rowCount(), 0);
  QCOMPARE(Grid()->columnCount(), 0);
  QCOMPARE(form_->SheetBar1->ReadSheet(), -1);
  QVERIFY(!SheetLineText().contains(kReadingRest));
}

QTEST_MAIN(FirstLookWindowTest)
#include "FirstLookWindowTest.moc"
