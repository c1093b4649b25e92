// The map beside the window's designed controls.
#include <QCheckBox>
#include <QLabel>

#include "ui/MapBinding.h"
#include "ui/MapSide.h"
#include "ui/Unit1.h"
#include "ui/WindowSplit.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapView.h"

namespace merrowin::ui {
namespace {

// Beside the designed 765 pixels, the window opens about 1,250 wide.
constexpr int kMapWidth = 480;

}  // namespace

void TForm1::BuildMap() {
  MapSide1 = new MapSide(this);
  const auto* split = new WindowSplit(*this, MapSide1, kMapWidth);
  Splitter1 = split->Splitter();
  DesignedArea1 = split->DesignedArea();
  // The grid follows the panel's size, whether the window or the splitter changed it.
  DesignedArea1->installEventFilter(this);
  // A child of the map: gone before the map is, and deaf to a model already destroyed.
  new MapBinding(mainCore, *DataSource1, *DBGrid1, *MapSide1->Panel(), MapSide1);
}

void TForm1::ShowIconOnMap() {
  MapSide1->View()->SetIcon(CheckBox1->isChecked() ? Image1->pixmap() : QPixmap());
}

}  // namespace merrowin::ui
