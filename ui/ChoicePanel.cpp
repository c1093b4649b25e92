#include "ui/ChoicePanel.h"

#include <QFrame>
#include <QHBoxLayout>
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
      datum_(new DatumChoice(this)),
      columns_(new ColumnChoiceBar(std::move(defaultDescription), this)),
      styles_(new StyleRow(this)) {
  auto* top = new QHBoxLayout;
  top->addWidget(line_, 1);
  top->addWidget(datum_, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(3);
  layout->addLayout(top);
  layout->addWidget(columns_);
  layout->addWidget(MakeRule(this));
  layout->addWidget(styles_);
  connect(columns_, &ColumnChoiceBar::placeColumnsChosen, this, &ChoicePanel::placesChosen);
  connect(datum_, &DatumChoice::datumChosen, this, &ChoicePanel::placesChosen);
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

void ChoicePanel::SetStandardFormChosen(bool standard) { styles_->SetStandardFormChosen(standard); }

void ChoicePanel::Apply(ConversionOptions& options) const {
  options.columns = columns_->Chosen();
  options.datum = datum_->Chosen();
  styles_->Apply(options);
}

PlaceColumns ChoicePanel::PlaceColumnsChosen() const { return columns_->Chosen(); }

Datum ChoicePanel::DatumChosen() const { return datum_->Chosen(); }

}  // namespace merrowin::ui
