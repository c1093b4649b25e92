#include "ui/map/MapClusters.h"

#include <cmath>

namespace merrowin::ui {
namespace {

// The grid of squares over the widget and its margin. The squares are fixed to the world (a
// boundary at every kClusterCell pixels from 180°W and the northern limit), so panning moves
// clusters with the map instead of regrouping them.
struct CellGrid {
  CellGrid(const MapViewport& viewport, int margin) : scale(viewport.scale) {
    const QPointF worldCorner = viewport.ToScreen({0, 0});
    start = QPointF(GridStart(worldCorner.x(), margin), GridStart(worldCorner.y(), margin));
    left = worldCorner.x() - start.x();
    top = worldCorner.y() - start.y();
    columns = static_cast<int>((viewport.size.width() + margin - start.x()) / kClusterCell) + 1;
    rows = static_cast<int>((viewport.size.height() + margin - start.y()) / kClusterCell) + 1;
    width = static_cast<double>(columns) * kClusterCell;
    height = static_cast<double>(rows) * kClusterCell;
  }

  // The widget position of the last square boundary at or before -margin.
  static double GridStart(double worldCorner, int margin) {
    return worldCorner + std::floor((-margin - worldCorner) / kClusterCell) * kClusterCell;
  }

  // The square of a world point, or -1 outside the grid; `screen` gets its widget position.
  // Runs once per point per binning, so it avoids floor(): the bounds are checked first and
  // truncation then rounds down.
  int CellOf(QPointF world, QPointF& screen) const {
    const double gridX = left + world.x() * scale;
    const double gridY = top + world.y() * scale;
    screen = {gridX + start.x(), gridY + start.y()};
    if (!(gridX >= 0 && gridY >= 0 && gridX < width && gridY < height)) return -1;
    return static_cast<int>(gridY / kClusterCell) * columns +
           static_cast<int>(gridX / kClusterCell);
  }

  double scale;
  double left = 0, top = 0;  // the world corner's position on the grid
  QPointF start;             // the grid's corner on the widget
  int columns = 0, rows = 0;
  double width = 0, height = 0;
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
