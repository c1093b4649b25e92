#pragma once

#include <QLabel>
#include <string>
#include <vector>

#include "conversion/ColumnGuess.h"

namespace merrowin::ui {

// The line that says which worksheet was read and, when the places' columns were guessed from
// its header, which columns they are read from.
class SheetLine final : public QLabel {
  Q_OBJECT

 public:
  explicit SheetLine(QWidget* parent = nullptr);

  // The sheet `sheet` was read; `guess` over the columns `headers` says where its places are.
  void ShowRead(const QString& sheet, const ColumnGuess& guess,
                const std::vector<std::string>& headers);
  // No sheet is read.
  void ShowNone();
  // The sheet shown is a first look; `percent` of the rest is read.
  void ShowReadingRest(int percent);
  // The whole sheet is in: the line says again only what was read.
  void ShowRestRead();

 private:
  QString read_;
};

}  // namespace merrowin::ui
