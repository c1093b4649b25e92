#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace merrowin::ui {

// The layers of the offline base map, by the number data/basemap.bin gives them.
enum class BaseMapLayerKind : std::uint8_t {
  Land = 1,        // land polygons, 1:50m
  CoarseLand = 2,  // land polygons, 1:110m, for whole-world views
  Lakes = 3,       // lake polygons
  Rivers = 4,      // river and lake centre lines
  Coastline = 5,   // coast lines
};

// One feature: its parts (rings of a polygon, or lines) and Natural Earth's rank.
struct BaseMapFeature {
  int rank = 0;   // scalerank: 0 the most prominent, 255 unknown
  QRectF bounds;  // in world coordinates (see MapViewport.h)
  std::uint32_t firstPart = 0;
  std::uint32_t partCount = 0;
};

// One layer's features, their parts' points held in world coordinates.
struct BaseMapLayer {
  BaseMapLayerKind kind = BaseMapLayerKind::Land;
  std::vector<BaseMapFeature> features;
  std::vector<std::uint32_t> partStarts;  // index of each part's first point, then the end
  std::vector<QPointF> points;

  // The points of part `index`.
  std::span<const QPointF> Part(std::uint32_t index) const {
    return std::span(points).subspan(partStarts[index], partStarts[index + 1] - partStarts[index]);
  }
  // True for the polygon layers, whose parts are closed rings.
  bool Polygons() const {
    return kind == BaseMapLayerKind::Land || kind == BaseMapLayerKind::CoarseLand ||
           kind == BaseMapLayerKind::Lakes;
  }
};

// The physical base map (no boundaries): land, lakes, rivers and coastline.
struct BaseMap {
  std::vector<BaseMapLayer> layers;

  // The layer of that kind, or nullptr.
  const BaseMapLayer* Find(BaseMapLayerKind kind) const;
};

// Decodes the file's bytes (format in scripts/make-basemap.py). Fails with "The base map is
// damaged (offset N)." or "The base map is no Merrowin base map."
BaseMap ReadBaseMap(const QByteArray& bytes);

// Reads the file at `path`; fails also with "Cannot open file \"%s\". %s".
BaseMap LoadBaseMap(const QString& path);

// Where the base map is: installed beside the program (../share/merrowin/basemap.bin), in the
// configured install folder, or in the source tree the program was built from; empty if none.
QString BaseMapPath();

// The base map every map view draws, loaded on first use; `failure` tells why it is empty.
struct SharedBaseMapState {
  BaseMap map;
  QString failure;
};
const SharedBaseMapState& SharedBaseMap();

// The credit Natural Earth asks for, for the About text: "Made with Natural Earth".
QString NaturalEarthCredit();

}  // namespace merrowin::ui
