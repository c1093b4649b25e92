#include "ui/SheetChoiceBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>


namespace merrowin::ui {

SheetChoiceBar::SheetChoiceBar(QWidget* parent)
    : QWidget(parent), label_(new QLabel(tr("工作表"), this)), box_(new QComboBox(this)) {
  label_->setBuddy(box_);
  box_->setToolTip(tr("要读取的工作表"));
  // A long sheet name must not push the box over the designed controls beside it.
  box_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box_->setMinimumContentsLength(6);
  box_->setEnabled(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(label_);
  layout->addWidget(box_, 1);
  connect(box_, &QComboBox::activated, this, [this](int index) {
    if (index != read_) emit sheetChosen(index);
  });
}

void SheetChoiceBar::ShowWorksheets(const std::vector<std::string>& worksheets, int read) {
  box_->clear();
  for (const std::string& name : worksheets) box_->addItem(QString::fromStdString(name));
  read_ = read;
  box_->setCurrentIndex(read);
  // A workbook of one sheet (or delimited text) offers no choice.
  box_->setEnabled(worksheets.size() > 1);
}

void SheetChoiceBar::Clear() { ShowWorksheets({}, -1); }

void SheetChoiceBar::ShowReadSheet() { box_->setCurrentIndex(read_); }

}  // namespace merrowin::ui
