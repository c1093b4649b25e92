/*
 * Lays out the map panel above a status row with the cursor's coordinates and three commands. Each
 * command is a single action shared by the map's context menu and a button, so one connection
 * serves both. Saving and the about box run inside CatchFailures, which receives what they throw;
 * the coordinate label is driven by the view's cursor signals.
 */
#include "ui/MapSide.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/ErrorBox.h"
#include "ui/FileDialogs.h"
#include "ui/map/BaseMap.h"
#include "ui/map/MapPanel.h"
#include "ui/map/MapView.h"

namespace merrowin::ui {
namespace {

// A command as a context-menu entry of the map and as a flat button under it.
QToolButton* AddCommand(QWidget* parent, MapView* view, const QString& text) {
  // Owned by the parent widget; the view and the button only refer to it, so text or state changed
  // on the action shows in both places.
  auto* action = new QAction(text, parent);
  view->addAction(action);
  auto* button = new QToolButton(parent);
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  return button;
}

// Enough decimals that the last one changes from one pixel to the next, at most six (a tenth
// of a metre).
int CursorDecimals(double pixelsPerWorldUnit) {
  // One world unit spans the full 360 degrees of longitude.
  const double pixelsPerDegree = pixelsPerWorldUnit / 360;
  // A scale of 360,000 gives 1000 pixels per degree and 3 decimals; 500,000 gives about 1389 and
  // rounds up to 4. The inner max keeps the logarithm from going below zero at small scales, where
  // one decimal is shown.
  return std::clamp(static_cast<int>(std::ceil(std::log10(std::max(pixelsPerDegree, 1.0)))), 1, 6);
}

}  // namespace

// Members are initialised in order of declaration, so panel_ must be declared before the three
// commands, whose initialisers call panel_->View().
MapSide::MapSide(QWidget* parent)
    : QWidget(parent),
      panel_(new MapPanel(this)),
      cursor_(new QLabel(this)),
      fitAll_(AddCommand(this, panel_->View(), tr("全部显示"))),
      saveImage_(AddCommand(this, panel_->View(), tr("保存地图图片…"))),
      about_(AddCommand(this, panel_->View(), tr("关于"))),
      saveDialog_(new QFileDialog(this)) {
  // Makes the view build its context menu from the actions AddCommand gave it.
  View()->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* status = new QHBoxLayout;
  status->setContentsMargins(4, 0, 0, 0);
  status->setSpacing(2);
  // The stretch gives the label the spare width and keeps the buttons at the right edge.
  status->addWidget(cursor_, 1);
  status->addWidget(fitAll_);
  status->addWidget(saveImage_);
  status->addWidget(about_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(panel_, 1);
  layout->addLayout(status);

  saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
  saveDialog_->setNameFilters({tr("PNG 图片(*.png)")});
  saveDialog_->setDefaultSuffix(QStringLiteral("png"));

  connect(fitAll_->defaultAction(), &QAction::triggered, View(), &MapView::FitAll);
  // SaveImageClick reports failure by throwing, and an exception must not escape from a slot into
  // Qt's event loop.
  connect(saveImage_->defaultAction(), &QAction::triggered, this,
          [this] { CatchFailures([this] { SaveImageClick(); }); });
  connect(about_->defaultAction(), &QAction::triggered, this,
          [this] { CatchFailures([this] { AboutClick(); }); });
  connect(View(), &MapView::cursorMoved, this, &MapSide::ShowCursor);
  connect(View(), &MapView::cursorLeft, cursor_, &QLabel::clear);
}

MapView* MapSide::View() const { return panel_->View(); }

void MapSide::SaveImageClick() {
  // A cancelled dialog gives no path, and the click then ends without a message.
  const auto path = ExecuteFileDialog(*saveDialog_);
  if (path && !View()->SaveImage(*path)) {
    // The words the conversion uses for an output it cannot create.
    throw Failure(FailureKind::CannotCreateFile,
                  {QFileInfo(*path).absoluteFilePath().toStdString(), {}});
  }
}

void MapSide::AboutClick() { ShowInfoMessage(AboutText()); }

void MapSide::ShowCursor(double longitude, double latitude) {
  // Taken from the current scale at each cursor move, so the precision follows the zoom.
  const int decimals = CursorDecimals(View()->Viewport().scale);
  cursor_->setText(tr("经度 %1，纬度 %2")
                       .arg(QString::number(longitude, 'f', decimals),
                            QString::number(latitude, 'f', decimals)));
}

QString AboutText() {
  // The three texts go into one arg call, which replaces the markers in a single pass; a percent
  // sign inside one of them is not taken for a marker.
  return QCoreApplication::translate("MapSide", "%1 %2\n把地点表格转换成 KML 文件。\n\n"
                                    "地图底图：Natural Earth 1:50m 自然地理图层（公有领域）\n%3")
      .arg(QString::fromUtf8(kApplicationTitle), QStringLiteral(MERROWIN_VERSION),
           NaturalEarthCredit());
}

}  // namespace merrowin::ui
