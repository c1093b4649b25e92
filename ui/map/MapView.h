#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/map/MapClusters.h"
#include "ui/map/MapPointPainter.h"
#include "ui/map/MapPointSet.h"
#include "ui/map/MapViewport.h"

namespace merrowin::ui {

// The map of the records: an offline base map with a graticule and a scale bar, a dot per
// record (a disc with a count where several share a few pixels), the current record ringed.
// The wheel and +/- zoom around the cursor, dragging and the arrow keys pan. Drawing a million
// points stays fast: the base map is drawn once per view into an image, the points are binned into
// the widget's squares into another image once per view and change, and a paint only puts the two
// together with the ring and the scale bar.
class MapView final : public QWidget {
  Q_OBJECT

 public:
  explicit MapView(QWidget* parent = nullptr);

  // Replaces every point; the view stays where it is (FitAll shows them all).
  void SetPoints(MapPointSet points);
  // Adds the record's point or moves it, as after its coordinates were edited.
  void SetPoint(const MapPoint& point);
  // Takes the record's point off the map, as when its coordinates became unreadable.
  void RemovePoint(int record);
  // The record was deleted: its point goes, later records move down one number, and the ring
  // stays on the record that was current.
  void DeleteRecord(int record);
  // The points shown.
  const MapPointSet& Points() const { return points_; }
  // The picture drawn instead of lone dots from kIconZoomLevel on; a null one means dots.
  void SetIcon(const QPixmap& icon);
  // Rings the record's point and pans it into view when it is outside; -1 rings none.
  void SetCurrentRecord(int record);
  // The ringed record, or -1.
  int CurrentRecord() const { return current_; }

  // Fits every point into the view ("全部显示"); the whole world when there are none.
  void FitAll();
  // Zooms by `factor` keeping the world point under `screen` where it is.
  void ZoomAt(QPointF screen, double factor);
  // Moves the view by `pixels` (positive: the map moves left and up).
  void PanBy(QPointF pixels);
  // Zooms in or out one step around the middle.
  void ZoomIn();
  void ZoomOut();
  // What the widget shows now.
  const MapViewport& Viewport() const { return viewport_; }

  // Saves the view as drawn, as a PNG file; false when it could not be written.
  bool SaveImage(const QString& path);

 signals:
  // A dot was clicked: the record it stands for (in a cluster, the member nearest the click).
  void recordClicked(int record);
  // The cursor is over the map at this longitude and latitude.
  void cursorMoved(double longitude, double latitude);
  // The cursor left the map.
  void cursorLeft();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetView(QPointF center, double scale);
  void RefreshBase();
  void RefreshPoints();
  // The lone point or cluster drawn at `screen`, from the last binning.
  std::optional<MapCluster> ClusterAt(QPointF screen) const;
  // The slot of the cluster's member nearest `screen`.
  std::size_t NearestMember(const MapCluster& cluster, QPointF screen) const;
  QString ToolTipAt(QPointF screen) const;
  bool IconShown() const;

  MapPointSet points_;
  MapViewport viewport_;
  QPixmap icon_;
  int current_ = -1;
  bool fitPending_ = true;

  QImage baseImage_;
  MapViewport baseViewport_;
  QImage pointsImage_;
  MapViewport pointsViewport_;
  std::uint64_t pointsRevision_ = 0;
  bool pointsIcon_ = false;
  std::vector<MapCluster> clusters_;
  MapPointPainter pointPainter_;

  QPointF pressPosition_;
  QPointF pressCenter_;
  bool pressed_ = false;
  bool dragging_ = false;
};

}  // namespace merrowin::ui
