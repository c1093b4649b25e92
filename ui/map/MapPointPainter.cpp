#include "ui/map/MapPointPainter.h"

#include <QPainter>

namespace merrowin::ui {
namespace {

QPixmap IconForMap(const QPixmap& icon) {
  if (icon.isNull() || (icon.width() <= kIconSize && icon.height() <= kIconSize)) return icon;
  return icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

double ClusterRadius(int count) {
  return count < 10 ? 7 : count < 100 ? 8.5 : count < 10000 ? 10.5 : 12.5;
}

void PaintPoints(QPainter& painter, const std::vector<MapCluster>& clusters, const QPixmap& icon) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPixmap shownIcon = IconForMap(icon);
  const QPen outline(Qt::white, 1.2);
  // Lone points first, so clusters, which stand for more, stay on top.
  painter.setPen(outline);
  painter.setBrush(QColor::fromRgba(kDotColour));
  for (const MapCluster& cluster : clusters) {
    if (cluster.count != 1) continue;
    if (shownIcon.isNull()) {
      painter.drawEllipse(cluster.position, kDotRadius, kDotRadius);
    } else {
      const QPointF corner = cluster.position - QPointF(shownIcon.width(), shownIcon.height()) / 2;
      painter.drawPixmap(corner, shownIcon);
    }
  }
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  for (const MapCluster& cluster : clusters) {
    if (cluster.count == 1) continue;
    const double radius = ClusterRadius(cluster.count);
    painter.setPen(outline);
    painter.setBrush(QColor::fromRgba(kClusterColour));
    painter.drawEllipse(cluster.position, radius, radius);
    painter.setPen(Qt::white);
    const QString count = cluster.count < 10000 ? QString::number(cluster.count)
                                                : QString::number(cluster.count / 1000) + 'k';
    painter.drawText(QRectF(cluster.position - QPointF(radius, radius), QSizeF(2, 2) * radius),
                     Qt::AlignCenter, count);
  }
  painter.restore();
}

void PaintRing(QPainter& painter, QPointF position) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 5));
  painter.drawEllipse(position, kRingRadius, kRingRadius);
  painter.setPen(QPen(QColor::fromRgba(kRingColour), 2.5));
  painter.drawEllipse(position, kRingRadius, kRingRadius);
  painter.restore();
}

}  // namespace merrowin::ui
