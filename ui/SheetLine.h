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
};

}  // namespace merrowin::ui
