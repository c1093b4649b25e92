#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "conversion/ColumnGuess.h"
#include "conversion/Datum.h"
#include "conversion/Place.h"

namespace merrowin {
struct ConversionOptions;
}

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace merrowin::ui {

class ColumnChoiceBar;
class DatumChoice;
class SheetLine;
class StyleRow;

// What the window reads of a sheet beyond its cells, above the map: the line saying which sheet
// was read, the place's columns and datum, the description's columns, and the 样式 row.
class ChoicePanel final : public QWidget {
  Q_OBJECT

 public:
  // `defaultDescription` tells how many leading columns the description shows while no list is
  // chosen.
  explicit ChoicePanel(std::function<int()> defaultDescription, QWidget* parent = nullptr);

  // The sheet `sheet` with the columns `headers` was read; its places start at `guess`.
  void SheetRead(const QString& sheet, const std::vector<std::string>& headers,
                 const ColumnGuess& guess);
  // No sheet is read.
  void Clear();
  // Whether the output form chosen is the standard document or the KMZ.
  void SetStandardFormChosen(bool standard);
  // Heads the 样式 row with the output form's box, which decides whether that row applies.
  void ShowOutputForm(QLabel* label, QComboBox* box);
  // Puts the columns, the datum and the 样式 row's choices into `options`.
  void Apply(ConversionOptions& options) const;

  PlaceColumns PlaceColumnsChosen() const;
  Datum DatumChosen() const;

  SheetLine* Line() const { return line_; }
  DatumChoice* Datums() const;
  ColumnChoiceBar* Columns() const { return columns_; }
  StyleRow* Styles() const { return styles_; }

 signals:
  // The user chose another column for the places or another datum.
  void placesChosen();

 private:
  SheetLine* line_;
  ColumnChoiceBar* columns_;
  StyleRow* styles_;
  QHBoxLayout* formRow_;  // the output form's box, then a rule
};

}  // namespace merrowin::ui
