/*
 * Lets the user tick columns and hands back their indices. A list row is the column index itself,
 * so the rows must stay in header order: the constructor ticks by it and Checked reads by it.
 * ChooseDescriptionColumns runs the dialog and reads the ticks while it still exists.
 */
#include "ui/DescriptionColumnsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/Modal.h"

namespace merrowin::ui {

DescriptionColumnsDialog::DescriptionColumnsDialog(const QStringList& headers,
                                                   const std::vector<int>& checked,
                                                   QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(tr("描述列"));
  auto* hint = new QLabel(tr("勾选的列按表中的顺序列在每个地标的描述表格中："), this);
  for (int column = 0; column < headers.size(); ++column) {
    auto* item = new QListWidgetItem(headers[column], list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // An index in `checked` that no header has ticks nothing, and a duplicate changes nothing.
    const bool ticked = std::find(checked.begin(), checked.end(), column) != checked.end();
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  if (list_->count() > 0) list_->setCurrentRow(0);

  auto* all = new QPushButton(tr("全选"), this);
  auto* none = new QPushButton(tr("全不选"), this);
  // Push buttons in a dialog are auto-default, so Enter would press 全选 or 全不选 while one of them
  // has the focus; with this off, Enter goes to 确定.
  for (QPushButton* button : {all, none}) button->setAutoDefault(false);
  connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(all);
  row->addWidget(none);
  row->addStretch(1);
  row->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(list_, 1);
  layout->addLayout(row);
  resize(360, 320);
}

// Walking the rows downwards gives ascending indices without duplicates, whatever order the user
// ticked them in.
std::vector<int> DescriptionColumnsDialog::Checked() const {
  std::vector<int> checked;
  for (int row = 0; row < list_->count(); ++row) {
    if (list_->item(row)->checkState() == Qt::Checked) checked.push_back(row);
  }
  return checked;
}

void DescriptionColumnsDialog::CheckAll(bool checked) {
  for (int row = 0; row < list_->count(); ++row) {
    list_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

std::optional<std::vector<int>> ChooseDescriptionColumns(QWidget* parent,
                                                         const QStringList& headers,
                                                         const std::vector<int>& checked) {
  DescriptionColumnsDialog dialog(headers, checked, parent);
  // Cancelling stays distinct from confirming with nothing ticked: the first gives nullopt, the
  // second an empty list.
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Checked();
}

}  // namespace merrowin::ui
