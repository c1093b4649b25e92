#pragma once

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

// The radius of a cluster's disc, which grows with the digits of its count.
double ClusterRadius(int count);

// Draws each lone point as a dot (or `icon`, when it is not null) and each cluster as a disc
// with its count.
void PaintPoints(QPainter& painter, const std::vector<MapCluster>& clusters, const QPixmap& icon);

// Draws the ring that marks the current record at `position`.
void PaintRing(QPainter& painter, QPointF position);

}  // namespace merrowin::ui
