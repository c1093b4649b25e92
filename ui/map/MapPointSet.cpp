/*
 * Keeps at most one map point per record, with its projected position. Points and world positions
 * share an index, the slot, and slots_ maps a record number to its slot or -1; each change must
 * keep all three in step. Changes also raise the revision. Removal moves the last point, so slots
 * follow neither record order nor order of arrival.
 */
#include "ui/map/MapPointSet.h"

#include <algorithm>

#include "ui/map/MapViewport.h"

namespace merrowin::ui {

void MapPointSet::Assign(std::vector<MapPoint> points) {
  // The vector is kept as it came, compacted in place, so a million points are not copied.
  points_ = std::move(points);
  int lastRecord = -1;
  for (const MapPoint& point : points_) lastRecord = std::max(lastRecord, point.record);
  slots_.assign(static_cast<std::size_t>(lastRecord + 1), -1);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (points_[i].record < 0) continue;
    std::ptrdiff_t& slot = slots_[points_[i].record];
    // A repeated record replaces the earlier point in its slot: records 4, 7, 4 leave two points,
    // with the last 4 in slot 0. Writes never pass the read index, so no unread point is lost.
    if (slot >= 0) {
      points_[slot] = std::move(points_[i]);
      continue;
    }
    slot = static_cast<std::ptrdiff_t>(kept);
    if (kept != i) points_[kept] = std::move(points_[i]);
    ++kept;
  }
  points_.resize(kept);
  world_.resize(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    world_[i] = ProjectLonLat(points_[i].longitude, points_[i].latitude);
  }
  ++revision_;
}

void MapPointSet::Assign(MapPointSet points) {
  // Taken before the assignment and put back after it, so the revision rises whatever number the
  // incoming set carries.
  const std::uint64_t revision = revision_ + 1;
  *this = std::move(points);
  revision_ = revision;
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
    // The moved point's record must now lead to the gap: removing slot 1 of 4 sends slot 3's
    // record to slot 1.
    slots_[points_[slot].record] = slot;
  }
  points_.pop_back();
  world_.pop_back();
  slots_[record] = -1;
  ++revision_;
}

void MapPointSet::DeleteRecord(int record) {
  if (record < 0) return;
  // Must come first, while the record numbers still match slots_. Erasing the entry then shifts
  // later records down, as the loop does in the points: record 6 becomes 5 when 5 is deleted.
  Remove(record);
  // Renumbering keeps the slots and world positions: no point is projected again, so deleting
  // a record from a million costs a pass over integers.
  if (static_cast<std::size_t>(record) < slots_.size()) slots_.erase(slots_.begin() + record);
  for (MapPoint& point : points_) {
    if (point.record > record) --point.record;
  }
  ++revision_;
}

std::ptrdiff_t MapPointSet::SlotOf(int record) const {
  if (record < 0 || static_cast<std::size_t>(record) >= slots_.size()) return -1;
  return slots_[record];
}

QRectF MapPointSet::WorldBounds() const {
  // No points give a null rectangle; a single point gives one of zero size at its position.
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
