/*
 * Stacks the map over a notice button and keeps the list of problem records behind it. Setting the
 * list updates the button's text and visibility together; a click emits the first record.
 */
#include "ui/map/MapPanel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "ui/map/MapView.h"

namespace merrowin::ui {

MapPanel::MapPanel(QWidget* parent)
    : QWidget(parent), view_(new MapView(this)), strip_(new QPushButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(strip_);
  // A flat, light red bar that reads as a notice but still takes clicks and focus.
  strip_->setFlat(true);
  strip_->setCursor(Qt::PointingHandCursor);
  strip_->setStyleSheet(QStringLiteral(
      "QPushButton { background: #fde2e1; color: #8a1c1c; border: none; border-top: 1px solid "
      "#e8b4b2; padding: 3px 6px; text-align: left; }"));
  strip_->hide();
  connect(strip_, &QPushButton::clicked, this, [this] {
    // The list is read at the time of the click, so a replaced list counts at once; front() needs
    // the check for an empty one.
    if (!problems_.empty()) emit problemRecordClicked(problems_.front());
  });
}

void MapPanel::SetProblemRecords(std::vector<int> records) {
  problems_ = std::move(records);
  strip_->setText(tr("%1 条记录坐标有误，未显示").arg(problems_.size()));
  strip_->setVisible(!problems_.empty());
}

}  // namespace merrowin::ui
