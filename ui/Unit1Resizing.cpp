// The window's behaviour when it is resized. At its designed size every control stands where
// the design puts it; room the user adds goes to the grid (shared with a side panel when there
// is one), the row under the grid follows the grid's bottom, and the window cannot be made
// smaller than what keeps every control whole.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "ui/RecordGrid.h"
#include "ui/Unit1.h"

namespace merrowin::ui {
namespace {

// The designed client area and the grid in it.
constexpr QSize kDesignedSize(765, 347);
constexpr QRect kDesignedGrid(8, 96, 753, 225);
constexpr int kDesignedGroupWidth = 233;
// Space between neighbours and between a control and the window's edge.
constexpr int kGap = 8;
constexpr int kEdge = 4;
// The width a window may grow to for its width boxes even on a smaller screen.
constexpr int kSmallestScreenWidth = 1024;

}  // namespace

void TForm1::SetSidePanel(QWidget* panel, int width) {
  sidePanel_ = panel;
  sidePanelWidth_ = width;
  panel->setParent(this);
  panel->show();
  resize(width + kGap + this->width(), height());
  ArrangeForSize();
}

void TForm1::SetBoxWidth(QLineEdit& box, int width) {
  // The window grows to hold the box, but not beyond the screen (or a small one's double).
  const QScreen* shown = screen();
  const int widest = std::max(kSmallestScreenWidth, shown != nullptr ? shown->availableGeometry().width() : 0);
  const int panelRoom = sidePanel_ != nullptr ? sidePanelWidth_ + kGap : 0;
  const int room = widest - panelRoom - kEdge - GroupBox1->x() - 2 * box.x();
  box.resize(std::clamp(width, 0, std::max(0, room)), box.height());
  // The group grows to hold its widest box whole, and the window to hold the group.
  const int right = std::max(FieldWidth->geometry().right(), ContentWidth->geometry().right());
  GroupBox1->resize(std::max(kDesignedGroupWidth, right + 1 + FieldWidth->x()),
                    GroupBox1->height());
  ArrangeForSize();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeForSize();
}

void TForm1::ArrangeForSize() {
  if (DBGrid1 == nullptr || SkipInvalidCheck == nullptr) return;  // still being built
  const int panelRoom = sidePanel_ != nullptr ? sidePanelWidth_ + kGap : 0;
  const QSize minimum(std::max(kDesignedSize.width(), GroupBox1->geometry().right() + 1 + kEdge) +
                          panelRoom,
                      kDesignedSize.height());
  if (minimumSize() != minimum) setMinimumSize(minimum);  // resizes a smaller window
  const int extraWidth = std::max(0, width() - minimum.width());
  const int extraHeight = std::max(0, height() - minimum.height());
  const int gridExtra = sidePanel_ != nullptr ? extraWidth / 2 : extraWidth;
  QRect grid = kDesignedGrid;
  grid.setWidth(grid.width() + gridExtra);
  grid.setHeight(grid.height() + extraHeight);
  DBGrid1->setGeometry(grid);
  if (sidePanel_ != nullptr) {
    // Beside the grid, from the top unless a widened group box reaches over it.
    const int left = grid.right() + 1 + kGap;
    const int top = GroupBox1->geometry().right() >= left ? grid.top() : kGap;
    sidePanel_->setGeometry(left, top, sidePanelWidth_ + extraWidth - gridExtra,
                            grid.bottom() + 1 - top);
  }
  for (QWidget* below : {static_cast<QWidget*>(SkipInvalidCheck), static_cast<QWidget*>(Label3),
                         static_cast<QWidget*>(ProblemCount)}) {
    const int designedTop = below == SkipInvalidCheck ? 326 : 328;
    below->move(below->x(), designedTop + extraHeight);
  }
}

}  // namespace merrowin::ui
