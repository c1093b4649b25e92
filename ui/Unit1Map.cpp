// The map beside the window's designed controls.
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/ChoicePanel.h"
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
  BuildChoices();
  Choices1->ShowOutputForm(FormatLabel, FormatCombo);
  MapSide1 = new MapSide(this);
  // The choices above the map: they decide what the map draws.
  auto* side = new QWidget(this);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Choices1);
  column->addWidget(MapSide1, 1);
  const auto* split = new WindowSplit(*this, side, kMapWidth);
  Splitter1 = split->Splitter();
  DesignedArea1 = split->DesignedArea();
  // The grid follows the panel's size, whether the window or the splitter changed it.
  DesignedArea1->installEventFilter(this);
  // A child of the map: gone before the map is, and deaf to a model already destroyed.
  MapBinding1 = new MapBinding(mainCore, *DataSource1, *DBGrid1, *MapSide1->Panel(), MapSide1);
}

void TForm1::ShowIconOnMap() {
  MapSide1->View()->SetIcon(CheckBox1->isChecked() ? Image1->pixmap() : QPixmap());
}

}  // namespace merrowin::ui
