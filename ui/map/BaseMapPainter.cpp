#include "ui/map/BaseMapPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "ui/map/BaseMap.h"
#include "ui/map/MapViewport.h"

namespace merrowin::ui {
namespace {

const QColor kSea(0xd4, 0xe6, 0xf4);
const QColor kLand(0xf4, 0xf1, 0xe8);
const QColor kCoast(0x8c, 0xa9, 0xc4);
const QColor kRiver(0x9c, 0xc0, 0xe0);

// Below this many pixels for the whole world, the 1:110m land is detailed enough.
constexpr double kCoarseWorldPixels = 1600;
// Consecutive points closer than this (in pixels) draw as one.
constexpr double kMinStep = 0.7;
// Clipping keeps this many pixels around the widget, so clipped edges stay out of sight.
constexpr double kClipMargin = 4;

// One side of the clip rectangle for Sutherland-Hodgman: inside() and the crossing point.
struct ClipEdge {
  int axis;  // 0 x, 1 y
  double limit;
  bool keepBelow;

  bool Inside(QPointF p) const {
    const double v = axis == 0 ? p.x() : p.y();
    return keepBelow ? v <= limit : v >= limit;
  }
  QPointF Crossing(QPointF a, QPointF b) const {
    const double va = axis == 0 ? a.x() : a.y();
    const double vb = axis == 0 ? b.x() : b.y();
    const double t = (limit - va) / (vb - va);
    return a + (b - a) * t;
  }
};

QPolygonF ClipRing(QPolygonF ring, const QRectF& clip) {
  const ClipEdge edges[] = {{0, clip.left(), false},
                            {0, clip.right(), true},
                            {1, clip.top(), false},
                            {1, clip.bottom(), true}};
  for (const ClipEdge& edge : edges) {
    if (ring.isEmpty()) break;
    QPolygonF kept;
    kept.reserve(ring.size() + 4);
    QPointF previous = ring.back();
    for (const QPointF& current : ring) {
      const bool currentIn = edge.Inside(current);
      if (currentIn != edge.Inside(previous)) kept.append(edge.Crossing(previous, current));
      if (currentIn) kept.append(current);
      previous = current;
    }
    ring.swap(kept);
  }
  return ring;
}

// Widget positions of a part, leaving out points too close to the one kept before.
QPolygonF ScreenPoints(std::span<const QPointF> part, const MapViewport& viewport) {
  QPolygonF screen;
  screen.reserve(static_cast<qsizetype>(part.size()));
  for (const QPointF& world : part) {
    const QPointF p = viewport.ToScreen(world);
    if (!screen.isEmpty() && std::abs(p.x() - screen.back().x()) < kMinStep &&
        std::abs(p.y() - screen.back().y()) < kMinStep) {
      continue;
    }
    screen.append(p);
  }
  return screen;
}

// Lines are cut where they leave the clip rectangle; a segment is kept while its box meets it.
void AddClippedLine(QPainterPath& path, const QPolygonF& line, const QRectF& clip) {
  bool drawing = false;
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QRectF box = QRectF(line[i - 1], line[i]).normalized();
    if (box.right() < clip.left() || box.left() > clip.right() || box.bottom() < clip.top() ||
        box.top() > clip.bottom()) {
      drawing = false;
      continue;
    }
    if (!drawing) path.moveTo(line[i - 1]);
    path.lineTo(line[i]);
    drawing = true;
  }
}

// The parts of the layer's features up to `maxRank` that the viewport shows, as one path.
QPainterPath LayerPath(const BaseMapLayer& layer, const MapViewport& viewport, int maxRank) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);  // holes (the Caspian in the land) stay holes
  const QRectF visible = viewport.VisibleWorld(kClipMargin);
  const QRectF clip(-kClipMargin, -kClipMargin, viewport.size.width() + 2 * kClipMargin,
                    viewport.size.height() + 2 * kClipMargin);
  const double minSize = 1.0 / viewport.scale;
  for (const BaseMapFeature& feature : layer.features) {
    if (feature.rank > maxRank || !feature.bounds.intersects(visible)) continue;
    if (layer.Polygons() && feature.bounds.width() < minSize && feature.bounds.height() < minSize) {
      continue;  // under a pixel
    }
    for (std::uint32_t i = 0; i < feature.partCount; ++i) {
      const QPolygonF screen = ScreenPoints(layer.Part(feature.firstPart + i), viewport);
      if (layer.Polygons()) {
        const QPolygonF ring = ClipRing(screen, clip);
        if (ring.size() >= 3) {
          path.addPolygon(ring);
          path.closeSubpath();
        }
      } else {
        AddClippedLine(path, screen, clip);
      }
    }
  }
  return path;
}

void FillLayer(QPainter& painter, const BaseMap& map, BaseMapLayerKind kind,
               const MapViewport& viewport, int maxRank, const QColor& color) {
  if (const BaseMapLayer* layer = map.Find(kind)) {
    painter.fillPath(LayerPath(*layer, viewport, maxRank), color);
  }
}

void StrokeLayer(QPainter& painter, const BaseMap& map, BaseMapLayerKind kind,
                 const MapViewport& viewport, int maxRank, const QPen& pen) {
  if (const BaseMapLayer* layer = map.Find(kind)) {
    painter.strokePath(LayerPath(*layer, viewport, maxRank), pen);
  }
}

}  // namespace

void PaintBaseMap(QPainter& painter, const BaseMap& map, const MapViewport& viewport) {
  painter.fillRect(QRectF(QPointF(0, 0), viewport.size), kSea);
  painter.setRenderHint(QPainter::Antialiasing);
  // Natural Earth ranks its lakes and rivers 0 to 6; one more rank shows per zoom level.
  const int zoom = static_cast<int>(std::floor(viewport.ZoomLevel()));
  const QPen coastPen(kCoast, 0.8);
  if (viewport.scale < kCoarseWorldPixels) {
    const BaseMapLayer* land = map.Find(BaseMapLayerKind::CoarseLand);
    if (land != nullptr) {
      const QPainterPath path = LayerPath(*land, viewport, 255);
      painter.fillPath(path, kLand);
      painter.strokePath(path, coastPen);
    }
  } else {
    FillLayer(painter, map, BaseMapLayerKind::Land, viewport, 255, kLand);
  }
  FillLayer(painter, map, BaseMapLayerKind::Lakes, viewport, zoom + 1, kSea);
  StrokeLayer(painter, map, BaseMapLayerKind::Rivers, viewport, zoom,
              QPen(kRiver, zoom >= 6 ? 1.2 : 0.8));
  if (viewport.scale >= kCoarseWorldPixels) {
    StrokeLayer(painter, map, BaseMapLayerKind::Coastline, viewport, 255, coastPen);
  }
}

}  // namespace merrowin::ui
