/*
 * Stacks the sheet line, the column bar, the output form's row and the style row, and passes calls
 * on to them. A sheet read or cleared goes to all three child widgets, and Apply collects their
 * choices into ConversionOptions. The panel keeps no copy of a choice, so what it answers is what
 * the widgets hold at that moment.
 */
#include "ui/ChoicePanel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "conversion/ConversionCommand.h"
#include "ui/ColumnChoiceBar.h"
#include "ui/DatumChoice.h"
#include "ui/SheetLine.h"
#include "ui/StyleRow.h"

namespace merrowin::ui {
namespace {

QFrame* MakeRule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  return rule;
}

}  // namespace

ChoicePanel::ChoicePanel(std::function<int()> defaultDescription, QWidget* parent)
    : QWidget(parent),
      line_(new SheetLine(this)),
      columns_(new ColumnChoiceBar(std::move(defaultDescription), this)),
      styles_(new StyleRow(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(3);
  layout->addWidget(line_);
  layout->addWidget(columns_);
  formRow_ = new QHBoxLayout;
  // The rule's stretch of 1 takes the row's spare width, leaving the label and box their own size
  // once they are put before it.
  formRow_->addWidget(MakeRule(this), 1);
  layout->addLayout(formRow_);
  layout->addWidget(styles_);
  connect(columns_, &ColumnChoiceBar::placesChosen, this, &ChoicePanel::placesChosen);
}

void ChoicePanel::SheetRead(const QString& sheet, const std::vector<std::string>& headers,
                            const ColumnGuess& guess) {
  line_->ShowRead(sheet, guess, headers);
  columns_->ShowColumns(headers, guess.columns);
  styles_->ShowColumns(headers);
}

void ChoicePanel::Clear() {
  line_->ShowNone();
  columns_->Clear();
  styles_->ShowColumns({});
}

// Inserting at 0 and then at 1 gives label, box, rule. Meant to be called once: a second call
// would put another pair ahead of the first.
void ChoicePanel::ShowOutputForm(QLabel* label, QComboBox* box) {
  formRow_->insertWidget(0, label);
  formRow_->insertWidget(1, box);
}

void ChoicePanel::SetStandardFormChosen(bool standard) { styles_->SetStandardFormChosen(standard); }

void ChoicePanel::Apply(ConversionOptions& options) const {
  options.columns = columns_->Chosen();
  options.datum = DatumChosen();
  styles_->Apply(options);
}

PlaceColumns ChoicePanel::PlaceColumnsChosen() const { return columns_->Chosen(); }

Datum ChoicePanel::DatumChosen() const { return Datums()->Chosen(); }

DatumChoice* ChoicePanel::Datums() const { return columns_->Datums(); }

}  // namespace merrowin::ui
