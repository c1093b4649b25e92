#include "ui/map/MapClusters.h"

#include <cmath>

namespace merrowin::ui {
namespace {

// The grid of squares over the widget and its margin.
struct CellGrid {
  CellGrid(const MapViewport& viewport, int margin)
      : margin(margin),
        columns((viewport.size.width() + 2 * margin) / kClusterCell + 1),
        rows((viewport.size.height() + 2 * margin) / kClusterCell + 1),
        left(viewport.ToScreen({0, 0}).x()),
        top(viewport.ToScreen({0, 0}).y()),
        scale(viewport.scale) {}

  // The square of a world point, or -1 outside the grid; `screen` gets its widget position.
  int CellOf(QPointF world, QPointF& screen) const {
    const double x = left + world.x() * scale;
    const double y = top + world.y() * scale;
    screen = {x, y};
    const double column = std::floor((x + margin) / kClusterCell);
    const double row = std::floor((y + margin) / kClusterCell);
    if (column < 0 || row < 0 || column >= columns || row >= rows) return -1;
    return static_cast<int>(row) * columns + static_cast<int>(column);
  }

  int margin, columns, rows;
  double left, top, scale;
};

}  // namespace

std::vector<MapCluster> BinPoints(const MapPointSet& points, const MapViewport& viewport,
                                  int margin) {
  const CellGrid grid(viewport, margin);
  std::vector<int> clusterOfCell(static_cast<std::size_t>(grid.columns) * grid.rows, -1);
  std::vector<MapCluster> clusters;
  std::vector<QPointF> sums;
  for (std::size_t slot = 0; slot < points.Size(); ++slot) {
    QPointF screen;
    const int cell = grid.CellOf(points.WorldAt(slot), screen);
    if (cell < 0) continue;
    int& cluster = clusterOfCell[cell];
    if (cluster < 0) {
      cluster = static_cast<int>(clusters.size());
      clusters.push_back({screen, 1, slot, cell});
      sums.push_back(screen);
    } else {
      ++clusters[cluster].count;
      sums[cluster] += screen;
    }
  }
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    clusters[i].position = sums[i] / clusters[i].count;
  }
  return clusters;
}

std::vector<std::size_t> ClusterMembers(const MapPointSet& points, const MapViewport& viewport,
                                        int margin, const MapCluster& cluster) {
  const CellGrid grid(viewport, margin);
  std::vector<std::size_t> members;
  for (std::size_t slot = 0; slot < points.Size(); ++slot) {
    QPointF screen;
    if (grid.CellOf(points.WorldAt(slot), screen) == cluster.cell) members.push_back(slot);
  }
  return members;
}

}  // namespace merrowin::ui
