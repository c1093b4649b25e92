#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

namespace merrowin::ui {

// Web Mercator: conformal, so a town's streets and a coast keep their shapes at the close
// zooms where points are checked, and the map looks like the web maps users know. Latitudes
// beyond this limit are drawn at it (the projection's square world).
inline constexpr double kMercatorLatitudeLimit = 85.0511287798;

// The world point of a longitude and latitude: x 0..1 from 180°W eastwards, y 0..1 from the
// northern limit southwards.
QPointF ProjectLonLat(double longitude, double latitude);

// The longitude (x) and latitude (y) of a world point.
QPointF LonLatOf(QPointF world);

// Ground metres per world unit along the parallel at `latitude`.
double MetresPerWorldUnit(double latitude);

// What the map shows: the world point at the middle of the widget, the zoom as pixels per
// world unit (256 is the whole world on one 256-pixel tile) and the widget's size.
struct MapViewport {
  QPointF center{0.5, 0.5};
  double scale = 256;
  QSize size;

  // Where a world point lands on the widget.
  QPointF ToScreen(QPointF world) const {
    return {(world.x() - center.x()) * scale + size.width() / 2.0,
            (world.y() - center.y()) * scale + size.height() / 2.0};
  }
  // The world point under a widget position.
  QPointF ToWorld(QPointF screen) const {
    return {center.x() + (screen.x() - size.width() / 2.0) / scale,
            center.y() + (screen.y() - size.height() / 2.0) / scale};
  }
  // The world rectangle the widget shows, widened by `margin` pixels on each side.
  QRectF VisibleWorld(double margin = 0) const {
    return QRectF(ToWorld({-margin, -margin}),
                  ToWorld({size.width() + margin, size.height() + margin}));
  }
  // The zoom level as web maps count it: 0 for the world on 256 pixels, +1 per doubling.
  double ZoomLevel() const;

  bool operator==(const MapViewport&) const = default;
};

}  // namespace merrowin::ui
