#include "ui/map/MapPointSet.h"

#include <algorithm>

#include "ui/map/MapViewport.h"

namespace merrowin::ui {

void MapPointSet::Assign(std::vector<MapPoint> points) {
  points_.clear();
  world_.clear();
  slots_.clear();
  points_.reserve(points.size());
  world_.reserve(points.size());
  for (MapPoint& point : points) Put(point);
  ++revision_;
}

void MapPointSet::Put(const MapPoint& point) {
  if (point.record < 0) return;
  const auto record = static_cast<std::size_t>(point.record);
  if (record >= slots_.size()) slots_.resize(record + 1, -1);
  const QPointF world = ProjectLonLat(point.longitude, point.latitude);
  if (slots_[record] >= 0) {
    points_[slots_[record]] = point;
    world_[slots_[record]] = world;
  } else {
    slots_[record] = static_cast<std::ptrdiff_t>(points_.size());
    points_.push_back(point);
    world_.push_back(world);
  }
  ++revision_;
}

void MapPointSet::Remove(int record) {
  const std::ptrdiff_t slot = SlotOf(record);
  if (slot < 0) return;
  // The last point fills the gap, so removing costs the same for any record.
  const std::size_t last = points_.size() - 1;
  if (static_cast<std::size_t>(slot) != last) {
    points_[slot] = std::move(points_[last]);
    world_[slot] = world_[last];
    slots_[points_[slot].record] = slot;
  }
  points_.pop_back();
  world_.pop_back();
  slots_[record] = -1;
  ++revision_;
}

std::ptrdiff_t MapPointSet::SlotOf(int record) const {
  if (record < 0 || static_cast<std::size_t>(record) >= slots_.size()) return -1;
  return slots_[record];
}

QRectF MapPointSet::WorldBounds() const {
  if (world_.empty()) return {};
  double left = world_.front().x(), right = left, top = world_.front().y(), bottom = top;
  for (const QPointF& world : world_) {
    left = std::min(left, world.x());
    right = std::max(right, world.x());
    top = std::min(top, world.y());
    bottom = std::max(bottom, world.y());
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace merrowin::ui
