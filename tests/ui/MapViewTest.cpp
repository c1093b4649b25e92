/*
 * Puts a MapPanel and its MapView on the screen and checks them from outside, by the pixels of a
 * grabbed image, the signals sent and the state handed out. Before a test, init shows a new panel
 * with the records of kPlaces fitted into the view, and cleanup drops it, so a test may zoom or
 * edit freely. Expected positions come from a projection computed here, which takes just the
 * centre, scale and size from the view, so an error in the widget's own projection cannot cancel
 * itself out. Other tests cover the base map reader, the degree labels and the scale bar.
 */
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "source/Failure.h"
#include "ui/map/BaseMap.h"
#include "ui/map/MapDecorations.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapPointPainter.h"
#include "ui/map/MapView.h"

using merrowin::ui::BaseMapLayerKind;
using merrowin::ui::MapPanel;
using merrowin::ui::MapPoint;
using merrowin::ui::MapPointSet;
using merrowin::ui::MapView;

namespace {

// `name` holds UTF-8, which Points() turns into a QString. Longitude stands before latitude, in
// degrees, with east and north positive.
struct Place {
  const char* name;
  double longitude;
  double latitude;
};

// Records 0..3; record 4 is the swapped pair the window reports instead of drawing.
const Place kPlaces[] = {{"北京", 116.397, 39.909},
                         {"上海", 121.474, 31.230},
                         {"喀什", 75.99, 39.47},
                         {"三亚", 109.51, 18.25}};
// These are record numbers and at the same time indexes into kPlaces, so they must change together
// with the order of that table.
constexpr int kBeijing = 0, kShanghai = 1, kKashgar = 2, kSanya = 3;

// A point's record number is its index in kPlaces, which lets the tests go from a record straight
// to its expected pixel.
MapPointSet Points() {
  std::vector<MapPoint> points;
  for (int record = 0; record < 4; ++record) {
    const Place& place = kPlaces[record];
    points.push_back({record, place.longitude, place.latitude, QString::fromUtf8(place.name)});
  }
  MapPointSet set;
  set.Assign(std::move(points));
  return set;
}

// Web Mercator written out here, apart from the widget's own: the widget position of a place
// for the view's middle and zoom.
QPointF ExpectedPixel(const MapView& view, double longitude, double latitude) {
  const double pi = std::numbers::pi;
  // The world is a unit square with y growing southwards. Beijing gives x = 296.397 / 360 = 0.8233
  // and y = 0.5 - 0.7608 / 6.2832 = 0.3789; a place on the equator gives y = 0.5.
  const double x = (longitude + 180) / 360;
  const double y = 0.5 - std::log(std::tan(pi / 4 + latitude * pi / 360)) / (2 * pi);
  const auto& viewport = view.Viewport();
  // The scale is the number of pixels along the side of the unit square, and the viewport's centre
  // falls on the middle of the widget. At a scale of 6000, a place 0.01 east of the centre is 60
  // pixels right of the middle.
  return {(x - viewport.center.x()) * viewport.scale + view.width() / 2.0,
          (y - viewport.center.y()) * viewport.scale + view.height() / 2.0};
}

QPointF ExpectedPixel(const MapView& view, int record) {
  return ExpectedPixel(view, kPlaces[record].longitude, kPlaces[record].latitude);
}

// True when the colours differ by at most a rounding step of blending in each channel.
bool Near(QRgb actual, QRgb expected) {
  // The channels are judged one by one and alpha is ignored: 200 against 206 passes, 200 against
  // 207 does not.
  return std::abs(qRed(actual) - qRed(expected)) <= 6 &&
         std::abs(qGreen(actual) - qGreen(expected)) <= 6 &&
         std::abs(qBlue(actual) - qBlue(expected)) <= 6;
}

QRgb PixelAt(const QImage& image, QPointF position) {
  // Rounds down because pixel n covers the positions from n up to n + 1, so 10.9 still belongs to
  // column 10. The position must lie inside the image; QImage::pixel has no defined result outside
  // it.
  return image.pixel(static_cast<int>(std::floor(position.x())),
                     static_cast<int>(std::floor(position.y())));
}

// The pixels of `colour` farther than `reach` from every one of `centres`.
int StrayPixels(const QImage& image, QRgb colour, const std::vector<QPointF>& centres,
                double reach) {
  int stray = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!Near(image.pixel(x, y), colour)) continue;
      // Distance is taken from the middle of the pixel, so that the reach is the same on both
      // sides of a centre.
      const QPointF pixel(x + 0.5, y + 0.5);
      const bool near = std::any_of(centres.begin(), centres.end(), [&](QPointF centre) {
        return std::hypot(pixel.x() - centre.x(), pixel.y() - centre.y()) <= reach;
      });
      if (!near) ++stray;
    }
  }
  return stray;
}

// grab() paints the widget during the call, so a change made just before is in the image without
// waiting for a paint event. The conversion gives the tests one pixel format to compare in.
QImage Rendering(MapView& view) {
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A ring pixel: on the ring's right, on the row of the point's pixel.
QPointF RingPixel(QPointF position) {
  return merrowin::ui::MarkerCentre(position) + QPointF(merrowin::ui::kRingRadius, 0.5);
}

}  // namespace

// Qt Test runs init and cleanup around every test slot, and around every data row where a slot has
// a partner ending in _data. No state passes from one row to the next through the panel.
class MapViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    panel_ = std::make_unique<MapPanel>();
    panel_->resize(800, 600);
    view_ = panel_->View();
    view_->SetPoints(Points());
    panel_->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
    // Fitting comes after the panel is on the screen, when its layout has given the view the size
    // that the fit has to fill.
    view_->FitAll();
  }
  void cleanup() { panel_.reset(); }

  void baseMapHasEveryLayer() {
    const QString path = merrowin::ui::BaseMapPath();
    QVERIFY(!path.isEmpty());
    const merrowin::ui::BaseMap map = merrowin::ui::LoadBaseMap(path);
    for (const auto kind :
         {BaseMapLayerKind::Land, BaseMapLayerKind::CoarseLand, BaseMapLayerKind::Lakes,
          BaseMapLayerKind::Rivers, BaseMapLayerKind::Coastline}) {
      const auto* layer = map.Find(kind);
      QVERIFY2(layer != nullptr, qPrintable(QString::number(static_cast<int>(kind))));
      QVERIFY(layer->features.size() > 100);
      // partStarts ends with the total number of points, which closes the last part. Without that
      // entry the end of the last part would be unknown.
      QCOMPARE(layer->partStarts.back(), layer->points.size());
      // QRectF::contains counts the edges as inside, so a point at longitude 180, where x is
      // exactly 1, still passes.
      const auto outside = std::find_if(layer->points.begin(), layer->points.end(),
                                        [](QPointF p) { return !QRectF(0, 0, 1, 1).contains(p); });
      QVERIFY(outside == layer->points.end());
    }
    QVERIFY(merrowin::ui::SharedBaseMap().failure.isEmpty());
  }

  // The land polygons hold the four cities and not the middle of the Pacific.
  void baseMapLandIsWhereTheCitiesAre_data() {
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("land");
    QTest::addRow("beijing") << 116.397 << 39.909 << true;
    QTest::addRow("kashgar") << 75.99 << 39.47 << true;
    QTest::addRow("pacific") << -150.0 << 0.0 << false;
    QTest::addRow("south_china_sea") << 114.0 << 15.0 << false;
  }
  void baseMapLandIsWhereTheCitiesAre() {
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(bool, land);
    const auto& map = merrowin::ui::SharedBaseMap().map;
    const auto* layer = map.Find(BaseMapLayerKind::Land);
    QVERIFY(layer != nullptr);
    const QPointF world = merrowin::ui::ProjectLonLat(longitude, latitude);
    bool inside = false;
    // The last entry of partStarts opens no part of its own. Adding 1 on the left also keeps an
    // empty list harmless, where size() - 1 would wrap round to a huge number.
    for (std::uint32_t part = 0; part + 1 < layer->partStarts.size(); ++part) {
      const auto ring = layer->Part(part);
      if (QPolygonF(QList<QPointF>(ring.begin(), ring.end()))
              .containsPoint(world, Qt::OddEvenFill)) {
        inside = !inside;  // a lake hole inside land would turn it back
      }
    }
    QCOMPARE(inside, land);
  }

  void damagedBaseMapIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    const QByteArray magic("MRWMAP01");
    // The size is passed along because the payloads contain zero bytes; measured as a C string,
    // the one in stream_cut_short would end after two bytes.
    auto file = [&magic](const char* payload, int size) {
      return magic + qCompress(QByteArray(payload, size));
    };
    QTest::addRow("other_file") << QByteArray("PK\x03\x04")
                                << "The base map is no Merrowin base map.";
    // Fourteen bytes keep the 8 of the magic, the 4 of the length that qCompress puts in front and
    // 2 of the compressed stream. The expected offset 8 is the place right after the magic.
    QTest::addRow("stream_cut_short")
        << file("\x01\x01\x00\x00\x00", 5).left(14) << "The base map is damaged (offset 8).";
    QTest::addRow("unknown_layer_kind")
        << file("\x01\x09", 2) << "The base map is damaged (offset 2).";
    QTest::addRow("more_features_than_bytes")
        << file("\x01\x01\x7f\x00\x00", 5) << "The base map is damaged (offset 5).";
    // From here on the offsets count in the unpacked payload. Here 7 lies behind the fifth ff
    // byte, one short of the payload's end.
    QTest::addRow("varint_too_long")
        << file("\x01\x01\xff\xff\xff\xff\xff\x01", 8) << "The base map is damaged (offset 7).";
    // This row and the next differ in their fifth byte alone, 3 against 2. The first is refused
    // right behind that byte, at 5, the second not before the end of its 10 bytes.
    QTest::addRow("points_short_of_their_count")
        << file("\x01\x04\x01\x01\x03\x00\x01\x02\x02\x02", 10)
        << "The base map is damaged (offset 5).";
    QTest::addRow("point_missing_at_the_end")
        << file("\x01\x04\x01\x01\x02\x00\x01\x02\x02\x02", 10)
        << "The base map is damaged (offset 10).";
    QTest::addRow("trailing_byte") << file("\x00\x00", 2) << "The base map is damaged (offset 1).";
  }
  void damagedBaseMapIsRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    try {
      // Coming past this call means that damaged bytes were accepted. The full text is compared
      // below, so a refusal at another offset fails the row as well.
      merrowin::ui::ReadBaseMap(bytes);
      QFAIL("read without failure");
    } catch (const merrowin::Failure& caught) {
      QCOMPARE(QString::fromStdString(caught.what()), failure);
    }
  }

  void dotsAreWhereTheProjectionPutsThem() {
    const QImage image = Rendering(*view_);
    std::vector<QPointF> centres;
    for (int record = 0; record < 4; ++record) {
      const QPointF expected = ExpectedPixel(*view_, record);
      // Checked before the pixel is read, since a place outside the view has no pixel in the
      // image.
      QVERIFY2(QRectF(view_->rect()).contains(expected), kPlaces[record].name);
      QVERIFY2(Near(PixelAt(image, expected), merrowin::ui::kDotColour), kPlaces[record].name);
      centres.push_back(expected);
    }
    // The checks above would also pass with extra dots elsewhere, so no other pixel may have the
    // dot colour. The 1.5 pixels beyond the radius leave room for the edge of a dot.
    QCOMPARE(StrayPixels(image, merrowin::ui::kDotColour, centres, merrowin::ui::kDotRadius + 1.5),
             0);
  }

  void clickingADotReportsItsRecord_data() {
    QTest::addColumn<int>("record");
    QTest::addRow("beijing") << kBeijing;
    QTest::addRow("shanghai") << kShanghai;
    QTest::addRow("kashgar") << kKashgar;
    QTest::addRow("sanya") << kSanya;
  }
  void clickingADotReportsItsRecord() {
    QFETCH(int, record);
    QSignalSpy clicked(view_, &MapView::recordClicked);
    // toPoint() rounds to whole pixels, so the click lands at most half a pixel from the place in
    // x and in y.
    QTest::mouseClick(view_, Qt::LeftButton, {}, ExpectedPixel(*view_, record).toPoint());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.front().front().toInt(), record);
  }

  void clickingTheSeaReportsNothing() {
    // A count of zero right after the click means something because clickingADotReportsItsRecord
    // finds its signal at the same moment, with no event loop run in between.
    QSignalSpy clicked(view_, &MapView::recordClicked);
    QTest::mouseClick(view_, Qt::LeftButton, {}, ExpectedPixel(*view_, 125.0, 20.0).toPoint());
    QCOMPARE(clicked.size(), 0);
  }

  void currentRecordIsRinged() {
    view_->SetCurrentRecord(kBeijing);
    QImage image = Rendering(*view_);
    const QRgb ring = merrowin::ui::kRingColour;
    QVERIFY(Near(PixelAt(image, RingPixel(ExpectedPixel(*view_, kBeijing))), ring));
    QVERIFY(!Near(PixelAt(image, RingPixel(ExpectedPixel(*view_, kShanghai))), ring));
    // Moving the ring on shows that the old one is taken away and not just a second one added.
    view_->SetCurrentRecord(kShanghai);
    image = Rendering(*view_);
    QVERIFY(!Near(PixelAt(image, RingPixel(ExpectedPixel(*view_, kBeijing))), ring));
    QVERIFY(Near(PixelAt(image, RingPixel(ExpectedPixel(*view_, kShanghai))), ring));
  }

  void currentRecordOffTheViewIsBroughtIntoIt() {
    view_->ZoomAt(ExpectedPixel(*view_, kBeijing), 64);
    // Makes sure that Sanya has really left the view; otherwise the checks after SetCurrentRecord
    // would pass without the view moving.
    QVERIFY(!QRectF(view_->rect()).contains(ExpectedPixel(*view_, kSanya)));
    const double scale = view_->Viewport().scale;
    view_->SetCurrentRecord(kSanya);
    QCOMPARE(view_->Viewport().scale, scale);
    // Computed again because bringing the record in moves the viewport's centre, while the scale
    // has to stay as it was.
    const QPointF sanya = ExpectedPixel(*view_, kSanya);
    QVERIFY(QRectF(view_->rect()).contains(sanya));
    QVERIFY(Near(PixelAt(Rendering(*view_), RingPixel(sanya)), merrowin::ui::kRingColour));
  }

  void movedPointMovesItsDot() {
    const QPointF before = ExpectedPixel(*view_, kKashgar);
    view_->SetPoint({kKashgar, 87.617, 43.826, QStringLiteral("乌鲁木齐")});
    const QPointF after = ExpectedPixel(*view_, 87.617, 43.826);
    QImage image = Rendering(*view_);
    QVERIFY(Near(PixelAt(image, after), merrowin::ui::kDotColour));
    QVERIFY(!Near(PixelAt(image, before), merrowin::ui::kDotColour));
    view_->RemovePoint(kKashgar);
    image = Rendering(*view_);
    QVERIFY(!Near(PixelAt(image, after), merrowin::ui::kDotColour));
    QVERIFY(Near(PixelAt(image, ExpectedPixel(*view_, kSanya)), merrowin::ui::kDotColour));
  }

  // Two places a few metres apart share a disc at the fitted zoom and part when zoomed close.
  void nearPlacesClusterUntilZoomedClose() {
    // With 800 pixels across the 45.484 degrees from Kashgar to Shanghai, 0.0001 degree is about
    // 0.0018 pixels. The later zoom by 1 << 14 = 16384 makes that about 29 pixels, enough for two
    // separate dots.
    view_->SetPoint({4, 116.3971, 39.9091, QStringLiteral("天安门")});
    const QPointF beijing = ExpectedPixel(*view_, kBeijing);
    QImage image = Rendering(*view_);
    // Inside the disc, right of its white count.
    const QPointF disc = merrowin::ui::MarkerCentre(beijing) + QPointF(5.5, 0.5);
    QVERIFY(Near(PixelAt(image, disc), merrowin::ui::kClusterColour));
    // Beijing is left out of the centres on purpose: a dot still drawn there next to the disc
    // would count as stray.
    QCOMPARE(StrayPixels(image, merrowin::ui::kDotColour,
                         {ExpectedPixel(*view_, kShanghai), ExpectedPixel(*view_, kKashgar),
                          ExpectedPixel(*view_, kSanya)},
                         merrowin::ui::kDotRadius + 1.5),
             0);
    QSignalSpy clicked(view_, &MapView::recordClicked);
    view_->ZoomAt(beijing, 1 << 14);
    image = Rendering(*view_);
    // Coordinates are spelled out because record 4 has no entry in kPlaces, which ends at 3.
    for (const auto& [record, longitude, latitude] :
         {std::tuple{kBeijing, 116.397, 39.909}, std::tuple{4, 116.3971, 39.9091}}) {
      const QPointF pixel = ExpectedPixel(*view_, longitude, latitude);
      QVERIFY(Near(PixelAt(image, pixel), merrowin::ui::kDotColour));
      QTest::mouseClick(view_, Qt::LeftButton, {}, pixel.toPoint());
      // takeFirst() empties the spy again, so the second round reads the signal of its own click.
      QCOMPARE(clicked.takeFirst().front().toInt(), record);
    }
  }

  void iconReplacesDotsWhenClose() {
    // One flat colour lets the icon be recognised at whichever of its pixels the place falls on.
    QPixmap icon(16, 16);
    icon.fill(QColor(0, 160, 0));
    view_->SetIcon(icon);
    // Having an icon is not enough: at the fitted zoom the dot must still be drawn.
    QVERIFY(Near(PixelAt(Rendering(*view_), ExpectedPixel(*view_, kBeijing)),
                 merrowin::ui::kDotColour));
    view_->ZoomAt(ExpectedPixel(*view_, kBeijing), 64);
    QVERIFY(view_->Viewport().ZoomLevel() >= merrowin::ui::kIconZoomLevel);
    QVERIFY(Near(PixelAt(Rendering(*view_), ExpectedPixel(*view_, kBeijing)), qRgb(0, 160, 0)));
  }

  void problemStripCountsAndLeadsToTheFirst() {
    QPushButton* strip = panel_->ProblemStrip();
    // isVisible() is true only when the parents are visible too, so these checks rely on init
    // having shown the panel.
    QVERIFY(!strip->isVisible());
    panel_->SetProblemRecords({4, 9, 12});
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->text(), QStringLiteral("3 条记录坐标有误，未显示"));
    QSignalSpy clicked(panel_.get(), &MapPanel::problemRecordClicked);
    QTest::mouseClick(strip, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.front().front().toInt(), 4);
    panel_->SetProblemRecords({});
    QVERIFY(!strip->isVisible());
  }

  void savedImageIsTheView() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.png"));
    QVERIFY(view_->SaveImage(path));
    // Naming the format makes Qt read the file as PNG. If it were missing or something else, the
    // image would be null and the size comparison would fail.
    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), view_->size());
    QVERIFY(Near(PixelAt(saved, ExpectedPixel(*view_, kSanya)), merrowin::ui::kDotColour));
    QVERIFY(!view_->SaveImage(folder.filePath(QStringLiteral("no/such/folder/map.png"))));
  }

  void cursorReportsLongitudeAndLatitude() {
    QSignalSpy moved(view_, &MapView::cursorMoved);
    QTest::mouseMove(view_, ExpectedPixel(*view_, kShanghai).toPoint());
    // Waits with the event loop running, as the move may arrive later than the call. The last
    // signal is then read, in case earlier positions were reported first.
    QTRY_VERIFY(!moved.isEmpty());
    // At 800 pixels over 45.484 degrees a pixel is about 0.06 degree wide, so rounding the mouse
    // position to whole pixels stays well within 0.2.
    QVERIFY(std::abs(moved.back()[0].toDouble() - kPlaces[kShanghai].longitude) < 0.2);
    QVERIFY(std::abs(moved.back()[1].toDouble() - kPlaces[kShanghai].latitude) < 0.2);
  }

  void labelsAndScaleBar_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    using merrowin::ui::DegreeLabel;
    using merrowin::ui::ScaleBarFor;
    // The arguments are the degrees, whether they are a longitude, and the step between labels.
    // The sign turns into a letter, while 0 and 180 carry none because they belong to both sides.
    QTest::addRow("east") << DegreeLabel(120, true, 30) << "120°E";
    QTest::addRow("west") << DegreeLabel(-75, true, 15) << "75°W";
    QTest::addRow("half_degree_south") << DegreeLabel(-30.5, false, 0.5) << "30.5°S";
    QTest::addRow("equator") << DegreeLabel(0, false, 10) << "0°";
    QTest::addRow("antimeridian") << DegreeLabel(-180, true, 30) << "180°";
    QTest::addRow("tiny_step") << DegreeLabel(39.91, false, 0.01) << "39.91°N";
    // The arguments are metres per pixel and the greatest width in pixels; the label is a round
    // length that fits. 1000 × 120 is 120 km and gives 100 km, 10 × 120 is 1200 m and gives 1 km,
    // 0.5 × 120 is 60 m and gives 50 m. With 1000 × 200 the bar may fill the width exactly.
    QTest::addRow("bar_100_km") << ScaleBarFor(1000, 120).label << "100 km";
    QTest::addRow("bar_1_km") << ScaleBarFor(10, 120).label << "1 km";
    QTest::addRow("bar_50_m") << ScaleBarFor(0.5, 120).label << "50 m";
    QTest::addRow("bar_exactly_fits") << ScaleBarFor(1000, 200).label << "200 km";
  }
  void labelsAndScaleBar() {
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
  }

 private:
  std::unique_ptr<MapPanel> panel_;
  // Obtained from panel_ and not deleted here. After cleanup it must not be used until the next
  // init has set it again.
  MapView* view_ = nullptr;
};

// The moc output is included below the class because a Q_OBJECT class declared in a .cpp file
// needs its generated code in the same translation unit.
QTEST_MAIN(MapViewTest)
#include "MapViewTest.moc"
