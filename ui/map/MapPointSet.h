#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace merrowin::ui {

// A record that has readable coordinates, as the map draws it.
struct MapPoint {
  int record = -1;  // the record's index (its grid row)
  double longitude = 0;
  double latitude = 0;
  QString name;
};

// The points on the map, each record at most once, with their world positions worked out once
// so that drawing a million of them costs a multiplication and an addition each.
class MapPointSet {
 public:
  // Replaces every point; a record given twice keeps its last point.
  void Assign(std::vector<MapPoint> points);
  // Replaces every point by those of `points`, set up elsewhere (as on another thread); a
  // change here, whatever `points` counted.
  void Assign(MapPointSet points);
  // Adds the record's point or moves it.
  void Put(const MapPoint& point);
  // Takes the record's point off the map; nothing if it has none.
  void Remove(int record);
  // The record was deleted: its point goes and every later record's number drops by one.
  void DeleteRecord(int record);

  // The number of points.
  std::size_t Size() const { return points_.size(); }
  // The point in `slot` (0..Size()-1); slots change when points are removed.
  const MapPoint& At(std::size_t slot) const { return points_[slot]; }
  // The world position of the point in `slot`.
  QPointF WorldAt(std::size_t slot) const { return world_[slot]; }
  // The slot of the record's point, or -1.
  std::ptrdiff_t SlotOf(int record) const;
  // The world rectangle around every point; empty when there are none.
  QRectF WorldBounds() const;
  // Counts changes, so a drawing of the points knows when it is stale.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::vector<MapPoint> points_;
  std::vector<QPointF> world_;
  std::vector<std::ptrdiff_t> slots_;  // by record: the slot, or -1
  std::uint64_t revision_ = 0;
};

}  // namespace merrowin::ui
