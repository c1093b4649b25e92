/*
 * Fills five column boxes from a sheet's headers and turns the entries picked into optional column
 * numbers in a ConversionOptions. ShowColumns puts an empty entry ahead of the headers and
 * ColumnOf takes that offset off again, so the two must change together. SetStandardFormChosen
 * sets the flag that Apply tests before it writes anything.
 */
#include "ui/StyleRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <optional>

#include "conversion/ConversionCommand.h"

namespace merrowin::ui {
namespace {

QComboBox* MakeColumnBox(QWidget* parent, const QString& hint) {
  auto* box = new QComboBox(parent);
  // The width hint comes from the minimum length below, not from the longest entry, so a long
  // header cannot widen the row.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(4);
  box->setToolTip(hint);
  return box;
}

// The column of an entry: the first entry is the empty one, which leaves the choice off.
std::optional<int> ColumnOf(const QComboBox& box) {
  // The index is -1 in a box without entries and 0 on the empty entry. Entry 3 is the third
  // header, so it gives column 2.
  if (box.currentIndex() <= 0) return std::nullopt;
  return box.currentIndex() - 1;
}

}  // namespace

StyleRow::StyleRow(QWidget* parent)
    : QWidget(parent),
      folder_(MakeColumnBox(this, tr("按此列的值把地标分入文件夹"))),
      color_(MakeColumnBox(this, tr("此列的每个值一种颜色，文档说明中列出图例"))),
      icon_(MakeColumnBox(this, tr("每个地标的图标取自此列：网址或本地文件"))),
      time_(MakeColumnBox(this, tr("每个地标的时间（或时间段的开始）取自此列"))),
      timeEnd_(MakeColumnBox(this, tr("时间段的结束取自此列"))),
      timeZone_(new QComboBox(this)),
      fields_(new QCheckBox(tr("字段"), this)) {
  timeZone_->addItem(QString());
  timeZone_->addItem(QStringLiteral("+08:00"));
  timeZone_->addItem(QStringLiteral("Z"));
  timeZone_->setToolTip(tr("附在日期时间后的时区；空为不写时区"));
  fields_->setChecked(true);
  fields_->setToolTip(tr("把描述表格的各列写成 GIS 软件可列出的字段"));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  const auto add = [this, grid](const QString& text, QWidget* control, int row, int column) {
    auto* label = new QLabel(text, this);
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row, column + 1);
  };
  // The row's title stands apart from the labels of its boxes.
  auto* title = new QLabel(tr("样式"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, 0, 0);
  add(tr("文件夹"), folder_, 0, 1);
  add(tr("颜色"), color_, 0, 3);
  add(tr("图标"), icon_, 0, 5);
  add(tr("时间"), time_, 1, 1);
  add(tr("结束时间"), timeEnd_, 1, 3);
  add(tr("时区"), timeZone_, 1, 5);
  grid->addWidget(fields_, 0, 7);
  // The label goes into the column given and its control into the next: 颜色 at 3 puts its box at 4.
  // The boxes' columns take the spare width.
  for (const int column : {2, 4, 6}) grid->setColumnStretch(column, 1);
  ShowColumns({});
  SetStandardFormChosen(false);
}

void StyleRow::ShowColumns(const std::vector<std::string>& headers) {
  // The time zone box is left out: its entries do not depend on the sheet, so its choice outlasts
  // a new one.
  for (QComboBox* box : {folder_, color_, icon_, time_, timeEnd_}) {
    box->clear();
    box->addItem(QString());
    for (const std::string& header : headers) box->addItem(QString::fromStdString(header));
  }
}

void StyleRow::SetStandardFormChosen(bool standard) {
  standard_ = standard;
  setEnabled(standard);
  setToolTip(standard ? QString() : tr("样式和字段只用于 KML 标准格式和 KMZ 文件"));
}

void StyleRow::Apply(ConversionOptions& options) const {
  // A disabled row still holds its choices, so they must be kept out of the options here.
  if (!standard_) return;
  options.fields = fields_->isChecked();
  options.folderColumn = ColumnOf(*folder_);
  options.colorColumn = ColumnOf(*color_);
  options.iconColumn = ColumnOf(*icon_);
  options.timeColumn = ColumnOf(*time_);
  options.timeEndColumn = ColumnOf(*timeEnd_);
  options.timeZone = timeZone_->currentText().toStdString();
}

}  // namespace merrowin::ui
