/*
 * Runs the main window with a real workbook and checks that grid, data source and map agree on the
 * records, the current one and those with bad coordinates. A test usually starts with
 * OpenWorkbook, then clicks and types through the helpers, and compares the map's points and
 * rendered pixels with the grid. init clears the stored settings and builds a new form before a
 * test, and cleanup destroys it. Answers for file dialogs are given to dialogs_ before the click
 * that opens the dialog, and the messages shown are read back from it afterwards.
 */
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <numbers>

#include "DialogScript.h"
#include "WindowTestSupport.h"
#include "ui/MapSide.h"
#include "ui/RecordGrid.h"
#include "ui/RecordTableModel.h"
#include "ui/Unit1.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapPointPainter.h"
#include "ui/map/MapView.h"

using merrowin::ui::MapView;
using merrowin::ui::TForm1;

namespace {

// MERROWIN_SOURCE_DIR must be defined by the build as a quoted string, since it is joined here to
// the literal that follows it.
const QString kWorkbook = QStringLiteral(MERROWIN_SOURCE_DIR "/tests/fixtures/map_places.xls");

// Longitude comes before latitude, the order of columns 1 and 2 in the grid, with the name in
// column 0.
struct Place {
  const char* name;
  double longitude;
  double latitude;
};

// The records of map_places.xls; 深圳 has its longitude and latitude the wrong way round.
const Place kPlaces[] = {{"北京", 116.397, 39.909},
                         {"上海", 121.474, 31.23},
                         {"喀什", 75.99, 39.47},
                         {"深圳", 22.54, 114.06},
                         {"三亚", 109.51, 18.25}};
// Rows of the workbook as opened, and indexes into kPlaces. Once a record is deleted, the rows
// below it are one less than these numbers.
constexpr int kBeijing = 0, kShanghai = 1, kKashgar = 2, kSwapped = 3, kSanya = 4;

// Web Mercator written out here, apart from the widget's own: where a place lands on the view.
QPointF ExpectedPixel(const MapView& view, double longitude, double latitude) {
  const double pi = std::numbers::pi;
  const double x = (longitude + 180) / 360;
  const double y = 0.5 - std::log(std::tan(pi / 4 + latitude * pi / 360)) / (2 * pi);
  const auto& viewport = view.Viewport();
  return {(x - viewport.center.x()) * viewport.scale + view.width() / 2.0,
          (y - viewport.center.y()) * viewport.scale + view.height() / 2.0};
}

// Not for kSwapped: with a latitude of 114.06 the tangent is negative and its logarithm is not a
// number, so there is no pixel to return.
QPointF ExpectedPixel(const MapView& view, int record) {
  return ExpectedPixel(view, kPlaces[record].longitude, kPlaces[record].latitude);
}

bool Near(QRgb actual, QRgb expected) {
  return std::abs(qRed(actual) - qRed(expected)) <= 6 &&
         std::abs(qGreen(actual) - qGreen(expected)) <= 6 &&
         std::abs(qBlue(actual) - qBlue(expected)) <= 6;
}

QRgb PixelAt(const QImage& image, QPointF position) {
  return image.pixel(static_cast<int>(std::floor(position.x())),
                     static_cast<int>(std::floor(position.y())));
}

QImage Rendering(MapView& view) {
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Renders the view anew on each call, so the answer reflects the edits made so far. Where several
// places are checked in one state, a single Rendering does the work once.
bool DotAt(MapView& view, QPointF position) {
  return Near(PixelAt(Rendering(view), position), merrowin::ui::kDotColour);
}

bool RingAround(MapView& view, QPointF position) {
  // The ring is tested at one spot, its radius to the right of the marker's centre. The 0.5 moves
  // the spot into the middle of the pixel row.
  const QPointF ring =
      merrowin::ui::MarkerCentre(position) + QPointF(merrowin::ui::kRingRadius, 0.5);
  return Near(PixelAt(Rendering(view), ring), merrowin::ui::kRingColour);
}

}  // namespace

// The map beside the window's grid, over a workbook opened as the user opens one.
class MapWindowTest : public QObject {
  Q_OBJECT

 private:
  // Declared before form_ so that it is destroyed after it, the order that cleanup follows too.
  // The form may thus rely on the script for as long as it exists.
  std::unique_ptr<DialogScript> dialogs_;
  std::unique_ptr<TForm1> form_;
  // view_ and grid_ belong to form_ and hold good only for the form that init built.
  MapView* view_ = nullptr;
  merrowin::ui::RecordGrid* grid_ = nullptr;

  void OpenWorkbook() {
    QVERIFY2(QFile::exists(kWorkbook), qPrintable(kWorkbook));
    // The file is named before the click, because the dialog opened by the click has to find its
    // answer ready.
    dialogs_->ChooseFile(kWorkbook);
    ClickOn(form_->SpeedButton1);
    QVERIFY(dialogs_->Messages().empty());
    // Five rows, as the swapped record is in the grid although the map leaves it out.
    QCOMPARE(grid_->model()->rowCount(), 5);
  }

  void ClickCell(int row, int column) {
    const QModelIndex cell = grid_->model()->index(row, column);
    // visualRect() is in viewport coordinates, and a cell scrolled out of sight lies outside the
    // viewport where a click would miss it. Scrolling therefore comes first.
    grid_->scrollTo(cell);
    ClickOn(grid_->viewport(), grid_->visualRect(cell).center());
  }

  // Types `text` into a cell as the user does: a click, the keys, Enter.
  void TypeIntoCell(int row, int column, const QString& text) {
    ClickCell(row, column);
    PressKey(grid_, Qt::Key_Return);
    // Return has opened the cell's editor, which then holds the focus. The ancestor check rules
    // out a line edit elsewhere in the window, such as Edit1.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr && grid_->isAncestorOf(editor));
    // With the old text selected, the first key replaces it instead of adding to it.
    editor->selectAll();
    TypeKeys(editor, text);
    PressKey(editor, Qt::Key_Return);
    // Waits until the model shows the new text, so the caller can look at the map right away.
    // `text` must be spelled as the model displays it, or the wait runs out.
    QTRY_COMPARE(grid_->model()->index(row, column).data().toString(), text);
  }

  // The map's point of `record`, or none.
  std::optional<merrowin::ui::MapPoint> PointOf(int record) const {
    const auto slot = view_->Points().SlotOf(record);
    // Slots are positions in the point set and differ from record numbers: with record 3 left out,
    // five records fill just four slots. A negative slot means no point and has to be caught
    // before the cast, which would make a huge index of it.
    if (slot < 0) return std::nullopt;
    return view_->Points().At(static_cast<std::size_t>(slot));
  }

 private slots:
  void init() {
    // Cleared before the form is built, so that a size or splitter position kept by an earlier
    // test cannot change the layout of this one.
    QSettings(QStringLiteral("merrowin"), QStringLiteral("merrowin")).clear();
    dialogs_ = std::make_unique<DialogScript>();
    form_ = std::make_unique<TForm1>();
    view_ = form_->MapSide1->View();
    grid_ = form_->DBGrid1;
    QVERIFY(ShowActiveWindow(*form_));
  }

  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  void mapSitsBesideTheDesignedControls() {
    QVERIFY(form_->width() >= 1000);
    QCOMPARE(form_->height(), 347);
    // The designed area starts at the window's corner, so every control keeps its place.
    QCOMPARE(form_->Edit1->mapTo(form_.get(), QPoint(0, 0)), QPoint(96, 8));
    QCOMPARE(grid_->mapTo(form_.get(), QPoint(0, 0)), QPoint(8, 96));
    QCOMPARE(form_->Label3->mapTo(form_.get(), QPoint(0, 0)), QPoint(152, 328));
    // The map has to begin right of the designed controls and reach exactly to the window's right
    // edge.
    const QPoint mapCorner = form_->MapSide1->mapTo(form_.get(), QPoint(0, 0));
    QVERIFY(mapCorner.x() >= 765);
    QCOMPARE(mapCorner.x() + form_->MapSide1->width(), form_->width());
  }

  void openedWorkbookIsDrawn() {
    OpenWorkbook();
    // Four points for five records: the swapped one is counted by the strip instead.
    QCOMPARE(view_->Points().Size(), std::size_t{4});
    const QImage image = Rendering(*view_);
    // kSwapped is left out of the loop, as it has neither a point nor an expected pixel.
    for (const int record : {kBeijing, kShanghai, kKashgar, kSanya}) {
      const auto point = PointOf(record);
      QVERIFY2(point.has_value(), kPlaces[record].name);
      QCOMPARE(point->name, QString::fromUtf8(kPlaces[record].name));
      QCOMPARE(point->longitude, kPlaces[record].longitude);
      QCOMPARE(point->latitude, kPlaces[record].latitude);
      const QPointF pixel = ExpectedPixel(*view_, record);
      QVERIFY2(QRectF(view_->rect()).contains(pixel), kPlaces[record].name);
      QVERIFY2(Near(PixelAt(image, pixel), merrowin::ui::kDotColour), kPlaces[record].name);
    }
    QVERIFY(!PointOf(kSwapped));
    QPushButton* strip = form_->MapSide1->Panel()->ProblemStrip();
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->text(), QStringLiteral("1 条记录坐标有误，未显示"));
    // The first record is current, and ringed.
    QCOMPARE(view_->CurrentRecord(), kBeijing);
    QVERIFY(RingAround(*view_, ExpectedPixel(*view_, kBeijing)));
    // The strip leads to the record it counts.
    ClickOn(strip);
    QCOMPARE(grid_->currentIndex().row(), kSwapped);
    // The grid's current row and the data source's are separate states, so both are checked to
    // have followed the click.
    QCOMPARE(form_->DataSource1->CurrentRow(), kSwapped);
  }

  // Beijing is not among the rows because the test makes it current first; a click on its dot
  // would change nothing.
  void clickingADotSelectsItsRow_data() {
    QTest::addColumn<int>("record");
    QTest::addRow("shanghai") << kShanghai;
    QTest::addRow("kashgar") << kKashgar;
    QTest::addRow("sanya") << kSanya;
  }
  void clickingADotSelectsItsRow() {
    QFETCH(int, record);
    OpenWorkbook();
    // Starts in column 1 to show that a click on a dot changes the row and keeps the column.
    ClickCell(kBeijing, 1);
    ClickOn(view_, ExpectedPixel(*view_, record).toPoint());
    QCOMPARE(grid_->currentIndex(), grid_->model()->index(record, 1));
    // Qt keeps the current cell and the selection apart, so a row can be current without being
    // selected.
    QVERIFY(grid_->selectionModel()->isSelected(grid_->currentIndex()));
    QCOMPARE(form_->DataSource1->CurrentRow(), record);
    QCOMPARE(grid_->verticalHeader()->model()->headerData(record, Qt::Vertical).toString(),
             QStringLiteral("\u25B6"));
    QVERIFY(RingAround(*view_, ExpectedPixel(*view_, record)));
    QVERIFY(!RingAround(*view_, ExpectedPixel(*view_, kBeijing)));
  }

  // A record chosen in the grid is ringed, and brought into a view that had left it out.
  void movingInTheGridRingsTheDot() {
    OpenWorkbook();
    ClickCell(kKashgar, 0);
    QCOMPARE(view_->CurrentRecord(), kKashgar);
    QVERIFY(RingAround(*view_, ExpectedPixel(*view_, kKashgar)));
    view_->ZoomAt(ExpectedPixel(*view_, kBeijing), 64);
    // Shows that Sanya is out of sight before it is chosen; without this the later check could
    // pass with a view that never moved.
    QVERIFY(!QRectF(view_->rect()).contains(ExpectedPixel(*view_, kSanya)));
    ClickCell(kSanya, 0);
    // The pixel is worked out after the click, since the view has moved to bring the record in.
    const QPointF sanya = ExpectedPixel(*view_, kSanya);
    QVERIFY(QRectF(view_->rect()).contains(sanya));
    QVERIFY(RingAround(*view_, sanya));
  }

  void editingACoordinateMovesItsDot() {
    OpenWorkbook();
    // Kept from before the edit, as the old place must be found empty afterwards.
    const QPointF before = ExpectedPixel(*view_, kKashgar);
    TypeIntoCell(kKashgar, 1, QStringLiteral("87.617"));
    const auto moved = PointOf(kKashgar);
    QVERIFY(moved.has_value());
    QCOMPARE(moved->longitude, 87.617);
    const QPointF after = ExpectedPixel(*view_, 87.617, kPlaces[kKashgar].latitude);
    QVERIFY(DotAt(*view_, after));
    QVERIFY(!DotAt(*view_, before));
    // Putting the swapped pair right brings its dot and empties the strip.
    QPushButton* strip = form_->MapSide1->Panel()->ProblemStrip();
    // After this first edit the pair is 114.06, 114.06. The latitude is still out of range, so the
    // strip has to stay until the second edit makes it 22.54.
    TypeIntoCell(kSwapped, 1, QStringLiteral("114.06"));
    QVERIFY(strip->isVisible());
    TypeIntoCell(kSwapped, 2, QStringLiteral("22.54"));
    QVERIFY(!strip->isVisible());
    QVERIFY(DotAt(*view_, ExpectedPixel(*view_, 114.06, 22.54)));
    // A latitude that is no coordinate takes the dot off and into the strip.
    TypeIntoCell(kBeijing, 2, QStringLiteral("abc"));
    QVERIFY(!PointOf(kBeijing));
    QVERIFY(!DotAt(*view_, ExpectedPixel(*view_, kBeijing)));
    QCOMPARE(strip->text(), QStringLiteral("1 条记录坐标有误，未显示"));
    // Beijing alone is listed, which also shows that the repaired record has left the list.
    QCOMPARE(form_->MapSide1->Panel()->ProblemRecords(), std::vector<int>{kBeijing});
  }

  void deletingARecordRemovesItsDot() {
    OpenWorkbook();
    ClickCell(kShanghai, 0);
    // Deleting asks first; the script's answer lets it go ahead, as the row count of 4 shows.
    PressKey(grid_, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(dialogs_->MessageTexts(), QStringList({"Delete record?"}));
    QCOMPARE(grid_->model()->rowCount(), 4);
    QCOMPARE(view_->Points().Size(), std::size_t{3});
    QVERIFY(!DotAt(*view_, ExpectedPixel(*view_, kShanghai)));
    // The later records moved up one row, on the map as in the grid.
    const auto kashgar = PointOf(kKashgar - 1);
    QVERIFY(kashgar.has_value());
    QCOMPARE(kashgar->record, kKashgar - 1);
    QCOMPARE(kashgar->name, QStringLiteral("喀什"));
    QCOMPARE(form_->MapSide1->Panel()->ProblemRecords(), std::vector<int>{kSwapped - 1});
    QCOMPARE(view_->CurrentRecord(), kKashgar - 1);
    // The pixel is looked up by the number from the workbook, because kPlaces has not changed, but
    // the row expected in the grid is one less.
    ClickOn(view_, ExpectedPixel(*view_, kSanya).toPoint());
    QCOMPARE(grid_->currentIndex().row(), kSanya - 1);
    QCOMPARE(grid_->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("三亚"));
  }

  void addingARecordAddsItsDot() {
    OpenWorkbook();
    ClickCell(kSanya, 0);
    // Down on the last row appends an empty record, number 5.
    PressKey(grid_, Qt::Key_Down);
    QCOMPARE(grid_->model()->rowCount(), 6);
    // Nothing typed yet: the new record is neither a dot nor a problem.
    QCOMPARE(view_->Points().Size(), std::size_t{4});
    QCOMPARE(form_->MapSide1->Panel()->ProblemRecords(), std::vector<int>{kSwapped});
    TypeIntoCell(5, 1, QStringLiteral("87.617"));
    // A longitude without a latitude makes the record a problem. With both given it becomes a
    // point and leaves the list, while the swapped record stays in it.
    QCOMPARE(form_->MapSide1->Panel()->ProblemRecords(), (std::vector<int>{kSwapped, 5}));
    TypeIntoCell(5, 2, QStringLiteral("43.826"));
    QCOMPARE(form_->MapSide1->Panel()->ProblemRecords(), std::vector<int>{kSwapped});
    QVERIFY(DotAt(*view_, ExpectedPixel(*view_, 87.617, 43.826)));
    QCOMPARE(view_->CurrentRecord(), 5);
  }

  void commandsUnderTheMap() {
    OpenWorkbook();
    // A copy taken while the view is as opening left it. Equality after the button shows that
    // opening fits the view as well, and that fitting does not depend on the zoom before it.
    const auto fitted = view_->Viewport();
    view_->ZoomAt(ExpectedPixel(*view_, kBeijing), 16);
    ClickOn(form_->MapSide1->FitAllButton());
    QCOMPARE(view_->Viewport(), fitted);

    QTest::mouseMove(view_, ExpectedPixel(*view_, kShanghai).toPoint());
    const QRegularExpression position(QStringLiteral("^经度 (-?[0-9.]+)，纬度 (-?[0-9.]+)$"));
    QRegularExpressionMatch shown;
    // The match is assigned inside the condition, so the one that ends the waiting is kept for the
    // two checks below. Group 1 is the longitude, group 2 the latitude.
    QTRY_VERIFY((shown = position.match(form_->MapSide1->CursorLabel()->text())).hasMatch());
    QVERIFY(std::abs(shown.captured(1).toDouble() - kPlaces[kShanghai].longitude) < 0.2);
    QVERIFY(std::abs(shown.captured(2).toDouble() - kPlaces[kShanghai].latitude) < 0.2);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.png"));
    dialogs_->ChooseFile(path);
    ClickOn(form_->MapSide1->SaveImageButton());
    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), view_->size());
    QVERIFY(Near(PixelAt(saved, ExpectedPixel(*view_, kSanya)), merrowin::ui::kDotColour));
    const QString unwritable = folder.filePath(QStringLiteral("no/such/folder/map.png"));
    dialogs_->ChooseFile(unwritable);
    ClickOn(form_->MapSide1->SaveImageButton());
    // Exactly one message: saving to the first path succeeded without any, and the folder that
    // does not exist brought this one.
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList({QStringLiteral("Cannot create file \"%1\".").arg(unwritable)}));

    ClickOn(form_->MapSide1->AboutButton());
    // Two in all, the failed save and then the about text.
    QCOMPARE(dialogs_->Messages().size(), std::size_t{2});
    QVERIFY(dialogs_->Messages().back().text.contains(QStringLiteral("Made with Natural Earth")));
  }

  void sizeAndSplitterAreRemembered() {
    form_->resize(1400, 500);
    form_->Splitter1->setSizes({900, 495});
    // The splitter may adjust the sizes it is given to its real width, so the sizes it settled on
    // are the ones compared later.
    const QList<int> sizes = form_->Splitter1->sizes();
    form_->close();
    // The new form is built before the assignment destroys the old one, so size and splitter must
    // already have been stored by close(). view_ and grid_ still point into the old form and are
    // not used after this.
    form_ = std::make_unique<TForm1>();
    QVERIFY(ShowActiveWindow(*form_));
    QCOMPARE(form_->size(), QSize(1400, 500));
    QCOMPARE(form_->Splitter1->sizes(), sizes);
    QCOMPARE(form_->Edit1->mapTo(form_.get(), QPoint(0, 0)), QPoint(96, 8));
  }
};

QTEST_MAIN(MapWindowTest)
#include "MapWindowTest.moc"
