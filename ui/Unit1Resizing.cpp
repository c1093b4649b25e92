// The designed controls' behaviour when the window is resized. At its designed size every
// control stands where the design puts it; room the user adds to the panel that holds them (the
// splitter shares the window's new room between it and the map) goes to the grid, the row under
// the grid follows the grid's bottom, and the panel cannot be made smaller than what keeps
// every control whole.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

#include "ui/MapSide.h"
#include "ui/RecordGrid.h"
#include "ui/Unit1.h"

namespace merrowin::ui {
namespace {

// The designed client area and the grid in it.
constexpr QSize kDesignedSize(765, 347);
constexpr QRect kDesignedGrid(8, 96, 753, 225);
constexpr int kDesignedGroupWidth = 233;
// Space between a control and the panel's edge.
constexpr int kEdge = 4;
// The width a window may grow to for its width boxes even on a smaller screen.
constexpr int kSmallestScreenWidth = 1024;

}  // namespace

void TForm1::SetBoxWidth(QLineEdit& box, int width) {
  // The window grows to hold the box, but not beyond the screen (or a small one's double).
  const QScreen* shown = screen();
  const int widest =
      std::max(kSmallestScreenWidth, shown != nullptr ? shown->availableGeometry().width() : 0);
  // The map keeps at least its smallest width beside the controls.
  const int mapRoom = Splitter1->handleWidth() + MapSide1->minimumSizeHint().width();
  const int room = widest - mapRoom - kEdge - GroupBox1->x() - 2 * box.x();
  box.resize(std::clamp(width, 0, std::max(0, room)), box.height());
  // The group grows to hold its widest box whole, and the window to hold the group.
  const int right = std::max(FieldWidth->geometry().right(), ContentWidth->geometry().right());
  GroupBox1->resize(std::max(kDesignedGroupWidth, right + 1 + FieldWidth->x()),
                    GroupBox1->height());
  ArrangeForSize();
}

void TForm1::ArrangeForSize() {
  if (DesignedArea1 == nullptr) return;  // still being built
  const QSize minimum(std::max(kDesignedSize.width(), GroupBox1->geometry().right() + 1 + kEdge),
                      kDesignedSize.height());
  // The splitter, and through it the window, grows to a larger minimum.
  if (DesignedArea1->minimumSize() != minimum) DesignedArea1->setMinimumSize(minimum);
  const int extraWidth = std::max(0, DesignedArea1->width() - minimum.width());
  const int extraHeight = std::max(0, DesignedArea1->height() - minimum.height());
  QRect grid = kDesignedGrid;
  grid.setWidth(grid.width() + extraWidth);
  grid.setHeight(grid.height() + extraHeight);
  DBGrid1->setGeometry(grid);
  for (QWidget* below : {static_cast<QWidget*>(SkipInvalidCheck), static_cast<QWidget*>(Label3),
                         static_cast<QWidget*>(ProblemCount)}) {
    const int designedTop = below == SkipInvalidCheck ? 326 : 328;
    below->move(below->x(), designedTop + extraHeight);
  }
}

}  // namespace merrowin::ui
