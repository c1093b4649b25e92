/*
 * Shows the map by stacking a base image and a points image, each kept until what it was drawn for
 * changes, with the ring and scale bar painted on top. Panning, zooming and fitting all end in
 * SetView, which alone writes the centre and scale and asks for a repaint; it leaves the images
 * alone, as paintEvent finds them stale by comparing stored viewports. Clicks and tooltips search
 * the clusters of the last points drawing and bin afresh only when that drawing is out of date.
 */
#include "ui/map/MapView.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/map/BaseMap.h"
#include "ui/map/BaseMapPainter.h"
#include "ui/map/MapDecorations.h"
#include "ui/map/MapPointPainter.h"

namespace merrowin::ui {
namespace {

// From a quarter of a 256-pixel tile for the world to street level (zoom 20).
constexpr double kMinScale = 128;
constexpr double kMaxScale = 256.0 * (1 << 20);
// FitAll stops at zoom 15, so one lone point is shown with its surroundings.
constexpr double kMaxFitScale = 256.0 * (1 << 15);
constexpr double kFitMargin = 40;
// Points this far outside the widget are still binned, so a dot at the edge is cut, not lost.
constexpr int kBinMargin = 14;
// A click may miss a dot by this much; a press that moves farther is a drag.
constexpr double kHitSlack = 2;
// Compared with a Manhattan length, so 2 pixels across plus 2 down already counts as a drag.
constexpr double kDragDistance = 3;
// The current record is panned into view when it comes closer to the edge than this.
constexpr double kVisibleMargin = 20;
constexpr int kTooltipNames = 5;
// An arrow key pans by this many pixels.
constexpr double kKeyPan = 60;

// Allocates device pixels but paints in widget coordinates: 800x600 at ratio 1.5 gives 1200x900
// pixels. The contents start uninitialised, so the caller has to cover or fill them.
QImage ImageFor(const MapViewport& viewport, qreal ratio) {
  QImage image(viewport.size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves arrive only while a button is held, and cursorMoved would stop between
  // drags.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer erases the background, so paintEvent must cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}


void MapView::SetPoints(MapPointSet points) {
  points_.Assign(std::move(points));
  update();
}

void MapView::SetPoint(const MapPoint& point) {
  points_.Put(point);
  // The edit may have moved the ringed point out of sight; selecting it again pans it back into
  // view.
  if (point.record == current_) SetCurrentRecord(current_);
  update();
}

void MapView::RemovePoint(int record) {
  points_.Remove(record);
  update();
}

void MapView::DeleteRecord(int record) {
  points_.DeleteRecord(record);
  // The ring follows the renumbering: with record 7 current, deleting 3 makes it 6, deleting 7
  // clears it, and deleting 9 changes nothing.
  if (current_ == record) {
    current_ = -1;
  } else if (current_ > record) {
    --current_;
  }
  update();
}

void MapView::SetIcon(const QPixmap& icon) {
  icon_ = icon;
  // RefreshPoints compares only whether an icon is shown, not which one, so replacing one icon by
  // another would go unnoticed if the image were kept.
  pointsImage_ = QImage();  // the drawn dots may have to become icons
  update();
}

// The record is remembered even when it has no point; the ring then appears once SetPoint gives it
// one.
void MapView::SetCurrentRecord(int record) {
  current_ = record;
  const std::ptrdiff_t slot = points_.SlotOf(record);
  if (slot >= 0) {
    const QPointF world = points_.WorldAt(slot);
    const QRectF inner =
        QRectF(rect()).adjusted(kVisibleMargin, kVisibleMargin, -kVisibleMargin, -kVisibleMargin);
    // In an 800x600 widget a point within x 20..780 and y 20..580 leaves the view alone; any other
    // is centred at the same zoom.
    if (!inner.contains(viewport_.ToScreen(world))) SetView(world, viewport_.scale);
  }
  update();
}

void MapView::FitAll() {
  if (width() <= 0 || height() <= 0) {
    // There is no area to fit into yet, so the request waits for the next resize or paint.
    fitPending_ = true;
    return;
  }
  fitPending_ = false;
  viewport_.size = size();
  if (points_.Size() == 0) {
    // The world is a unit square, so the shorter side as scale shows all of it: 600 in an 800x600
    // widget.
    SetView({0.5, 0.5}, std::min(width(), height()));
    return;
  }
  const QRectF bounds = points_.WorldBounds();
  // A lone point (or points on one line) has no extent: the zoom cap decides.
  const double scale =
      std::min({(width() - 2 * kFitMargin) / std::max(bounds.width(), 1e-12),
                (height() - 2 * kFitMargin) / std::max(bounds.height(), 1e-12), kMaxFitScale});
  // Bounds of 0.1 by 0.1 in 800x600 give min(7200, 5200, cap) = 5200. A widget narrower than both
  // margins gives a negative scale, which SetView raises to kMinScale.
  SetView(bounds.center(), scale);
}

void MapView::ZoomAt(QPointF screen, double factor) {
  const QPointF anchor = viewport_.ToWorld(screen);
  // Clamped before the centre is worked out; otherwise zooming at a limit would shift the map
  // although its scale stays. At scale 256, doubling 100 pixels right of the middle moves the
  // centre by 100/256 - 100/512, about 0.195.
  const double scale = std::clamp(viewport_.scale * factor, kMinScale, kMaxScale);
  // The anchor keeps its widget position: center = anchor - (screen - middle) / scale.
  const QPointF middle(width() / 2.0, height() / 2.0);
  SetView(anchor - (screen - middle) / scale, scale);
}

void MapView::PanBy(QPointF pixels) {
  SetView(viewport_.center + pixels / viewport_.scale, viewport_.scale);
}

void MapView::ZoomIn() { ZoomAt(QPointF(width() / 2.0, height() / 2.0), 2); }

void MapView::ZoomOut() { ZoomAt(QPointF(width() / 2.0, height() / 2.0), 0.5); }

// Grabbing runs paintEvent, so the ring, the scale bar and a base map failure message are in the
// picture too.
bool MapView::SaveImage(const QString& path) { return grab().save(path, "PNG"); }

void MapView::SetView(QPointF center, double scale) {
  // Only the middle is held inside the world; the widget's edges may show what lies beyond it.
  viewport_.center = QPointF(std::clamp(center.x(), 0.0, 1.0), std::clamp(center.y(), 0.0, 1.0));
  viewport_.scale = std::clamp(scale, kMinScale, kMaxScale);
  update();
}

void MapView::RefreshBase() {
  const qreal ratio = devicePixelRatioF();
  // The pixel ratio is checked as well, since moving the window to another screen can change it
  // without changing the viewport.
  if (!baseImage_.isNull() && baseViewport_ == viewport_ &&
      baseImage_.devicePixelRatio() == ratio) {
    return;
  }
  baseImage_ = ImageFor(viewport_, ratio);
  baseViewport_ = viewport_;
  QPainter painter(&baseImage_);
  PaintBaseMap(painter, SharedBaseMap().map, viewport_);
  // Painted second so that its lines lie over the base map.
  PaintGraticule(painter, viewport_);
}

void MapView::RefreshPoints() {
  const qreal ratio = devicePixelRatioF();
  if (!pointsImage_.isNull() && pointsViewport_ == viewport_ &&
      pointsRevision_ == points_.Revision() && pointsIcon_ == IconShown() &&
      pointsImage_.devicePixelRatio() == ratio) {
    return;
  }
  pointsImage_ = ImageFor(viewport_, ratio);
  // Everything between the dots must stay clear for the base image to show through.
  pointsImage_.fill(Qt::transparent);
  pointsViewport_ = viewport_;
  pointsRevision_ = points_.Revision();
  pointsIcon_ = IconShown();
  // Kept after painting, so that ClusterAt tests against the same clusters that are on screen.
  clusters_ = BinPoints(points_, viewport_, kBinMargin);
  QPainter painter(&pointsImage_);
  pointPainter_.Paint(painter, clusters_, pointsIcon_ ? icon_ : QPixmap(), ratio);
}

bool MapView::IconShown() const {
  return !icon_.isNull() && viewport_.ZoomLevel() >= kIconZoomLevel;
}

void MapView::paintEvent(QPaintEvent*) {
  // The size has to be current before the fit and the two staleness checks, which all depend on
  // it.
  if (viewport_.size != size()) viewport_.size = size();
  if (fitPending_) FitAll();
  RefreshBase();
  RefreshPoints();
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), baseImage_);
  painter.drawImage(QPointF(0, 0), pointsImage_);
  // The ring is not part of the points image, so choosing another record in view redraws neither
  // image.
  const std::ptrdiff_t current = points_.SlotOf(current_);
  if (current >= 0) {
    PaintRing(painter, MarkerCentre(viewport_.ToScreen(points_.WorldAt(current))));
  }
  PaintScaleBar(painter, viewport_);
  if (const QString& failure = SharedBaseMap().failure; !failure.isEmpty()) {
    painter.setPen(Qt::darkRed);
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignRight | Qt::AlignBottom,
                     tr("底图不可用：%1").arg(failure));
  }
}

void MapView::resizeEvent(QResizeEvent*) {
  // The middle stays on the same world point; the zoom stays.
  viewport_.size = size();
  if (fitPending_) FitAll();
}

void MapView::wheelEvent(QWheelEvent* event) {
  // One notch of 120 eighths of a degree zooms by the square root of two.
  const double notches = event->angleDelta().y() / 120.0;
  // Two notches double the scale, and a fine step of 30 units gives 2^0.125, about 1.09. A purely
  // horizontal scroll has no notches and is skipped.
  if (notches != 0) ZoomAt(event->position(), std::pow(2.0, notches / 2));
  event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = event->position();
  // Drags are measured from this centre rather than from the previous move, so rounding and
  // clamping do not add up along the way.
  pressCenter_ = viewport_.center;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF world = viewport_.ToWorld(event->position());
  // Beyond the world square there is no longitude or latitude to report, so the cursor counts as
  // having left even though it is over the widget.
  if (QRectF(0, 0, 1, 1).contains(world)) {
    const QPointF lonLat = LonLatOf(world);
    emit cursorMoved(lonLat.x(), lonLat.y());
  } else {
    emit cursorLeft();
  }
  if (!pressed_) return;
  const QPointF moved = event->position() - pressPosition_;
  // Once set, it stays until the release, so a drag that returns to its start does not become a
  // click.
  if (!dragging_ && moved.manhattanLength() > kDragDistance) dragging_ = true;
  if (dragging_) SetView(pressCenter_ - moved / viewport_.scale, viewport_.scale);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    return;
  }
  if (const std::optional<MapCluster> cluster = ClusterAt(event->position())) {
    emit recordClicked(points_.At(NearestMember(*cluster, event->position())).record);
  }
}

void MapView::keyPressEvent(QKeyEvent* event) {
  const QPointF cursor = mapFromGlobal(QCursor::pos());
  // Keys zoom around the cursor like the wheel, or around the middle when the cursor is elsewhere.
  const QPointF anchor =
      rect().contains(cursor.toPoint()) ? cursor : QPointF(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so this accepts it without Shift.
    case Qt::Key_Equal:
      ZoomAt(anchor, 2);
      break;
    case Qt::Key_Minus:
      ZoomAt(anchor, 0.5);
      break;
    case Qt::Key_Left:
      PanBy({-kKeyPan, 0});
      break;
    case Qt::Key_Right:
      PanBy({kKeyPan, 0});
      break;
    case Qt::Key_Up:
      PanBy({0, -kKeyPan});
      break;
    case Qt::Key_Down:
      PanBy({0, kKeyPan});
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void MapView::leaveEvent(QEvent* event) {
  emit cursorLeft();
  QWidget::leaveEvent(event);
}

bool MapView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ToolTipAt(help->pos());
  if (text.isEmpty()) {
    // Removes a tip still showing from a dot the cursor has left.
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

// Discs may overlap; among those within reach, the one whose centre is closest to `screen` wins.
std::optional<MapCluster> MapView::ClusterAt(QPointF screen) const {
  // Input can arrive after a change but before its repaint, when clusters_ still describes the old
  // view or points.
  const bool fresh = pointsViewport_ == viewport_ && pointsRevision_ == points_.Revision() &&
                     !pointsImage_.isNull();
  const std::vector<MapCluster> binned =
      fresh ? std::vector<MapCluster>() : BinPoints(points_, viewport_, kBinMargin);
  const std::vector<MapCluster>& clusters = fresh ? clusters_ : binned;
  const double loneRadius = IconShown() ? kIconSize / 2.0 : kDotRadius;
  std::optional<MapCluster> hit;
  double nearest = std::numeric_limits<double>::max();
  for (const MapCluster& cluster : clusters) {
    const QPointF offset = cluster.position - screen;
    const double distance = std::hypot(offset.x(), offset.y());
    const double radius = cluster.count == 1 ? loneRadius : ClusterRadius(cluster.count);
    // A disc of radius 10 is hit up to 12 pixels from its centre.
    if (distance <= radius + kHitSlack && distance < nearest) {
      nearest = distance;
      hit = cluster;
    }
  }
  return hit;
}

std::size_t MapView::NearestMember(const MapCluster& cluster, QPointF screen) const {
  // A lone point needs no search through the set for members.
  if (cluster.count == 1) return cluster.slot;
  std::size_t best = cluster.slot;
  double nearest = std::numeric_limits<double>::max();
  for (const std::size_t slot : ClusterMembers(points_, viewport_, kBinMargin, cluster)) {
    const QPointF offset = viewport_.ToScreen(points_.WorldAt(slot)) - screen;
    // The squared distance orders the members just as well and saves the root.
    const double distance = offset.x() * offset.x() + offset.y() * offset.y();
    if (distance < nearest) {
      nearest = distance;
      best = slot;
    }
  }
  return best;
}

QString MapView::ToolTipAt(QPointF screen) const {
  const std::optional<MapCluster> cluster = ClusterAt(screen);
  if (!cluster) return {};
  if (cluster->count == 1) {
    const MapPoint& point = points_.At(cluster->slot);
    // All three values go in with one arg call, so a name containing "%2" is not taken for a
    // placeholder.
    return tr("%1\n经度 %2，纬度 %3")
        .arg(point.name, QString::number(point.longitude, 'f', 6),
             QString::number(point.latitude, 'f', 6));
  }
  QStringList names;
  const std::vector<std::size_t> members = ClusterMembers(points_, viewport_, kBinMargin, *cluster);
  for (std::size_t i = 0; i < members.size() && i < kTooltipNames; ++i) {
    names << points_.At(members[i]).name;
  }
  // Seven members give five names and the ellipsis; exactly five give no ellipsis.
  if (members.size() > kTooltipNames) names << QStringLiteral("…");
  return tr("%1 个地点：%2").arg(cluster->count).arg(names.join(QStringLiteral("、")));
}

}  // namespace merrowin::ui
