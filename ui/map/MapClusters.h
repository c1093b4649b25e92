#pragma once

#include <QPointF>
#include <cstddef>
#include <vector>

#include "ui/map/MapPointSet.h"
#include "ui/map/MapViewport.h"

namespace merrowin::ui {

// The side in pixels of the squares points are binned into: points sharing one are drawn as a
// cluster with their count.
inline constexpr int kClusterCell = 12;

// What one square of the binning holds.
struct MapCluster {
  QPointF position;      // a lone point's own position; a cluster's members' mean
  int count = 0;         // points in the square
  std::size_t slot = 0;  // a lone point's slot (the first member's for a cluster)
  int cell = 0;          // the square, for finding the members again
};

// The points binned into squares of kClusterCell pixels over the widget and a margin of
// `margin` pixels around it (so dots at the edge are cut, not dropped); one pass over all points.
std::vector<MapCluster> BinPoints(const MapPointSet& points, const MapViewport& viewport,
                                  int margin);

// The slots of the points in the cluster's square, in slot order.
std::vector<std::size_t> ClusterMembers(const MapPointSet& points, const MapViewport& viewport,
                                        int margin, const MapCluster& cluster);

}  // namespace merrowin::ui
