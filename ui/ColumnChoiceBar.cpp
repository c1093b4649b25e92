/*
 * Lets the user say which columns hold a place's name, longitude and latitude, or both coordinates
 * in one, together with their order, the datum and the description's columns. ShowColumns fills
 * the boxes from a sheet's headers and sets the starting columns; Chosen reads the boxes back into
 * PlaceColumns. An index in a column box is the column's number from 0, so the boxes must list
 * every header in sheet order.
 */
#include "ui/ColumnChoiceBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/DatumChoice.h"
#include "ui/DescriptionColumnsDialog.h"

namespace merrowin::ui {
namespace {

QComboBox* MakeColumnBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  // Long headers are cut in the box, not the row widened; the list shows them whole.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(5);
  return box;
}

QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

ColumnChoiceBar::ColumnChoiceBar(std::function<int()> defaultDescription, QWidget* parent)
    : QWidget(parent),
      defaultDescription_(std::move(defaultDescription)),
      name_(MakeColumnBox(this)),
      longitude_(MakeColumnBox(this)),
      latitude_(MakeColumnBox(this)),
      combined_(new QCheckBox(tr("坐标列"), this)),
      coordinates_(MakeColumnBox(this)),
      order_(new QComboBox(this)),
      description_(new QPushButton(tr("描述列…"), this)),
      datum_(new DatumChoice(this)) {
  name_->setToolTip(tr("地标名称所在的列"));
  longitude_->setToolTip(tr("经度所在的列"));
  latitude_->setToolTip(tr("纬度所在的列"));
  combined_->setToolTip(tr("经度和纬度同在一列，如“116.39,39.91”"));
  coordinates_->setToolTip(combined_->toolTip());
  order_->addItem(tr("经度在前"));
  order_->addItem(tr("纬度在前"));
  order_->setToolTip(tr("经纬度顺序：坐标列中两个数的先后"));
  // Inside a dialog, Qt makes push buttons auto-default, and Enter could then open the description
  // list.
  description_->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(MakeLabel(tr("名称列"), name_, this), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(MakeLabel(tr("经度列"), longitude_, this), 0, 2);
  grid->addWidget(longitude_, 0, 3);
  grid->addWidget(MakeLabel(tr("纬度列"), latitude_, this), 0, 4);
  grid->addWidget(latitude_, 0, 5);
  grid->addWidget(description_, 0, 6);
  grid->addWidget(combined_, 1, 0);
  grid->addWidget(coordinates_, 1, 1);
  grid->addWidget(MakeLabel(tr("顺序"), order_, this), 1, 2);
  grid->addWidget(order_, 1, 3);
  grid->addWidget(datum_, 1, 4, 1, 3);
  // Just the columns holding boxes grow with the window; the labels between them keep their width.
  for (const int column : {1, 3, 5}) grid->setColumnStretch(column, 1);

  // activated fires for the user's picks and not for setCurrentIndex, so filling the boxes in
  // ShowColumns announces nothing.
  for (QComboBox* box : {name_, longitude_, latitude_, coordinates_, order_}) {
    connect(box, &QComboBox::activated, this, &ColumnChoiceBar::placesChosen);
  }
  // clicked, unlike toggled, stays silent when ShowColumns calls setChecked. EnableBoxes comes
  // before the signal because it may select a first coordinate column, which a listener calling
  // Chosen should already see.
  connect(combined_, &QCheckBox::clicked, this, [this] {
    EnableBoxes();
    emit placesChosen();
  });
  connect(datum_, &DatumChoice::datumChosen, this, &ColumnChoiceBar::placesChosen);
  connect(description_, &QPushButton::clicked, this, &ColumnChoiceBar::ChooseDescription);
  Clear();
}

void ColumnChoiceBar::ShowColumns(const std::vector<std::string>& headers,
                                  const PlaceColumns& start) {
  start_ = start;
  headers_.clear();
  for (const std::string& header : headers) headers_ << QString::fromStdString(header);
  for (QComboBox* box : {name_, longitude_, latitude_, coordinates_}) {
    box->clear();
    box->addItems(headers_);
  }
  // An index beyond the headers leaves a box with no selection. With two headers and a start of 2
  // for the latitude, its box stands at -1 and Chosen answers 2 from start_.
  name_->setCurrentIndex(start.name);
  longitude_->setCurrentIndex(start.longitude);
  latitude_->setCurrentIndex(start.latitude);
  coordinates_->setCurrentIndex(start.coordinates.value_or(-1));
  combined_->setChecked(start.coordinates.has_value());
  order_->setCurrentIndex(start.order == CoordinateOrder::LonLat ? 0 : 1);
  // A list picked for the former sheet holds column numbers that mean nothing among the new
  // headers.
  descriptionColumns_.reset();
  // Has to follow the lines above, as it goes by headers_, the check box and the coordinate box's
  // index.
  EnableBoxes();
  ShowDescriptionHint();
}

void ColumnChoiceBar::Clear() { ShowColumns({}, {}); }

PlaceColumns ColumnChoiceBar::Chosen() const {
  // A sheet narrower than the first three columns keeps them, and fails as it always did.
  const auto pick = [](const QComboBox* box, int start) {
    return box->currentIndex() >= 0 ? box->currentIndex() : start;
  };
  // Starting from the copy keeps the order given by the sheet's start when the coordinate column
  // is not in use.
  PlaceColumns columns = start_;
  columns.name = pick(name_, start_.name);
  columns.longitude = pick(longitude_, start_.longitude);
  columns.latitude = pick(latitude_, start_.latitude);
  // Without this, a coordinate column from start_ would survive the user's clearing the check box.
  columns.coordinates.reset();
  if (combined_->isChecked()) {
    columns.coordinates = coordinates_->currentIndex();
    columns.order = order_->currentIndex() == 0 ? CoordinateOrder::LonLat : CoordinateOrder::LatLon;
  }
  // No value means no list was chosen; an empty list means the user chose to show no columns.
  columns.description = descriptionColumns_;
  return columns;
}

// Opens the dialog with the present list checked, or the default leading columns if there is none.
// When the dialog returns nothing the former list stays, and placesChosen is not emitted either
// way.
void ColumnChoiceBar::ChooseDescription() {
  std::vector<int> checked;
  if (descriptionColumns_) {
    checked = *descriptionColumns_;
  } else {
    // Asked anew each time, since the default can change between openings. With three headers, a
    // default of 5 checks columns 0, 1 and 2, and a negative one checks none.
    const int count = std::clamp(defaultDescription_(), 0, static_cast<int>(headers_.size()));
    for (int column = 0; column < count; ++column) checked.push_back(column);
  }
  if (auto chosen = ChooseDescriptionColumns(window(), headers_, checked)) {
    descriptionColumns_ = std::move(*chosen);
    ShowDescriptionHint();
  }
}

// Longitude and latitude boxes are open exactly when the coordinate box and its order are not, and
// without headers everything here is closed.
void ColumnChoiceBar::EnableBoxes() {
  const bool open = !headers_.isEmpty();
  const bool combined = combined_->isChecked();
  name_->setEnabled(open);
  longitude_->setEnabled(open && !combined);
  latitude_->setEnabled(open && !combined);
  combined_->setEnabled(open);
  coordinates_->setEnabled(open && combined);
  order_->setEnabled(open && combined);
  description_->setEnabled(open);
  // A coordinate column never chosen starts at the first column it may be.
  if (combined && coordinates_->currentIndex() < 0) coordinates_->setCurrentIndex(0);
}

void ColumnChoiceBar::ShowDescriptionHint() {
  if (!descriptionColumns_) {
    description_->setToolTip(tr("描述表格所列的列；未选择时为前“字段数”列"));
    return;
  }
  QStringList names;
  // value() yields an empty string for a column outside the headers, where operator[] would be out
  // of range.
  for (const int column : *descriptionColumns_) names << headers_.value(column);
  description_->setToolTip(names.isEmpty() ? tr("描述表格不列任何列")
                                            : tr("描述表格列出：%1").arg(names.join(tr("、"))));
}

}  // namespace merrowin::ui
