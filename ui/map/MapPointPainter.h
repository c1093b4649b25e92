#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRgb>
#include <vector>

#include "ui/map/MapClusters.h"

class QPainter;

namespace merrowin::ui {

// The fill of a lone point's dot.
inline constexpr QRgb kDotColour = 0xffd62728;
// The fill of a cluster's disc, which carries its count in white.
inline constexpr QRgb kClusterColour = 0xffe6761a;
// The ring around the current record.
inline constexpr QRgb kRingColour = 0xff1a56db;
// A lone point's dot radius, and the ring's radius around it.
inline constexpr double kDotRadius = 4.5;
inline constexpr double kRingRadius = 9.5;
// From this zoom level on (ZoomLevel()) a set icon replaces the dots of lone points.
inline constexpr double kIconZoomLevel = 8;
// An icon is drawn at most this many pixels wide and high, centred on its point.
inline constexpr int kIconSize = 24;

// Dots, discs and the ring are centred on the pixel corner nearest a point's position, so they
// look the same wherever they fall; the pixel holding the position lies wholly inside them.
QPointF MarkerCentre(QPointF position);

// The radius of a cluster's disc, which grows with the digits of its count.
double ClusterRadius(int count);

// Draws points and clusters from small pictures made once: a thousand clusters cost a
// thousand copies of a few pixels, not a thousand circles and texts laid out.
class MapPointPainter {
 public:
  // Draws each lone point as a dot (or `icon`, when it is not null) and each cluster as a disc
  // with its count, for a device of that pixel ratio.
  void Paint(QPainter& painter, const std::vector<MapCluster>& clusters, const QPixmap& icon,
             qreal ratio);

 private:
  const QImage& Badge(const QString& label, double radius);

  qreal ratio_ = 0;
  QImage dot_;
  QHash<QString, QImage> badges_;
  QPixmap icon_;
  QPixmap scaledIcon_;
};

// Draws the ring that marks the current record at `position`.
void PaintRing(QPainter& painter, QPointF position);

}  // namespace merrowin::ui
