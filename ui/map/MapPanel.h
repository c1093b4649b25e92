#pragma once

#include <QWidget>
#include <vector>

class QPushButton;

namespace merrowin::ui {

class MapView;

// The map with the strip under it that counts the records left off the map for a coordinate
// problem ("3 条记录坐标有误，未显示"); clicking the strip goes to the first of them. The strip
// is hidden while there are none.
class MapPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit MapPanel(QWidget* parent = nullptr);

  // The map itself, for its points, view and signals.
  MapView* View() const { return view_; }
  // The strip, as the user sees it.
  QPushButton* ProblemStrip() const { return strip_; }
  // The records with a coordinate problem, the one the strip goes to first.
  void SetProblemRecords(std::vector<int> records);
  // The records the strip counts.
  const std::vector<int>& ProblemRecords() const { return problems_; }

 signals:
  // The strip was clicked: the first record with a coordinate problem.
  void problemRecordClicked(int record);

 private:
  MapView* view_;
  QPushButton* strip_;
  std::vector<int> problems_;
};

}  // namespace merrowin::ui
