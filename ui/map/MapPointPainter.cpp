/*
 * Draws map markers by copying small cached pictures onto the widget. Paint first renews whatever
 * the pixel ratio or icon has made stale, then draws lone points, then clusters, whose discs Badge
 * makes on demand. The pictures are made for one pixel ratio, so Paint must set it before Badge
 * runs. The ring is drawn directly, without a cache.
 */
#include "ui/map/MapPointPainter.h"

#include <QPainter>
#include <cmath>

namespace merrowin::ui {
namespace {

const QPen kOutline(Qt::white, 1.2);

// A transparent square picture `side` pixels wide, for drawing at `ratio`.
QImage Blank(int side, qreal ratio) {
  // The picture holds side times ratio device pixels, 24 for a side of 12 at ratio 2, while
  // painting on it still uses the logical 12.
  QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

// The side of a picture that holds a disc of `radius` and its outline around its middle.
int SideFor(double radius) { return 2 * static_cast<int>(std::ceil(radius + 1)); }

// Where a picture of `side` goes so that its middle is on the pixel corner nearest `position`.
QPointF CornerFor(QPointF position, int side) {
  // SideFor gives even sides, so the halves are exact: position 100.3 with side 12 puts the corner
  // at 94 and the middle at 100.
  return MarkerCentre(position) - QPointF(side / 2, side / 2);
}

}  // namespace

QPointF MarkerCentre(QPointF position) {
  return QPointF(std::round(position.x()), std::round(position.y()));
}

double ClusterRadius(int count) {
  return count < 10 ? 7 : count < 100 ? 8.5 : count < 10000 ? 10.5 : 12.5;
}

void MapPointPainter::Paint(QPainter& painter, const std::vector<MapCluster>& clusters,
                            const QPixmap& icon, qreal ratio) {
  // The stored ratio starts at 0, so the first call builds the dot. Badges made for another ratio
  // are dropped with it.
  if (ratio != ratio_) {
    ratio_ = ratio;
    badges_.clear();
    const int side = SideFor(kDotRadius);
    dot_ = Blank(side, ratio);
    QPainter dot(&dot_);
    dot.setRenderHint(QPainter::Antialiasing);
    dot.setPen(kOutline);
    dot.setBrush(QColor::fromRgba(kDotColour));
    dot.drawEllipse(QPointF(side / 2, side / 2), kDotRadius, kDotRadius);
  }
  // The cache key stands for the pixmap's content, so passing the same icon on every paint does
  // not scale it again.
  if (icon.cacheKey() != icon_.cacheKey()) {
    icon_ = icon;
    scaledIcon_ =
        icon.width() <= kIconSize && icon.height() <= kIconSize
            ? icon
            : icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // Lone points first, so clusters, which stand for more, stay on top.
  for (const MapCluster& cluster : clusters) {
    if (cluster.count != 1) continue;
    if (icon.isNull()) {
      painter.drawImage(CornerFor(cluster.position, SideFor(kDotRadius)), dot_);
    } else {
      const QSizeF size = scaledIcon_.deviceIndependentSize();
      painter.drawPixmap(cluster.position - QPointF(size.width(), size.height()) / 2, scaledIcon_);
    }
  }
  for (const MapCluster& cluster : clusters) {
    if (cluster.count == 1) continue;
    // Integer division cuts the thousands: 12999 is labelled 12k.
    const QString label = cluster.count < 10000 ? QString::number(cluster.count)
                                                : QString::number(cluster.count / 1000) + 'k';
    const double radius = ClusterRadius(cluster.count);
    painter.drawImage(CornerFor(cluster.position, SideFor(radius)), Badge(label, radius));
  }
}

const QImage& MapPointPainter::Badge(const QString& label, double radius) {
  // The label alone can be the key because equal labels always come with equal radii. The returned
  // reference points into the hash, so use it before the next insertion or clear.
  auto found = badges_.find(label);
  if (found != badges_.end()) return *found;
  const int side = SideFor(radius);
  QImage badge = Blank(side, ratio_);
  QPainter painter(&badge);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(kOutline);
  painter.setBrush(QColor::fromRgba(kClusterColour));
  const QPointF middle(side / 2, side / 2);
  painter.drawEllipse(middle, radius, radius);
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(middle - QPointF(radius, radius), QSizeF(2, 2) * radius), Qt::AlignCenter,
                   label);
  painter.end();
  return *badges_.insert(label, badge);
}

void PaintRing(QPainter& painter, QPointF position) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  // The wider white stroke goes first and leaves 1.25 pixels showing on each side of the coloured
  // one.
  painter.setPen(QPen(Qt::white, 5));
  painter.drawEllipse(position, kRingRadius, kRingRadius);
  painter.setPen(QPen(QColor::fromRgba(kRingColour), 2.5));
  painter.drawEllipse(position, kRingRadius, kRingRadius);
  painter.restore();
}

}  // namespace merrowin::ui
