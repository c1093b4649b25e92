#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace merrowin::ui {

// The 工作表 box beside the workbook box: every worksheet of the open workbook in workbook
// order, the one read chosen. Choosing another is only a wish until it is read: the box shows
// the sheet read until then.
class SheetChoiceBar final : public QWidget {
  Q_OBJECT

 public:
  explicit SheetChoiceBar(QWidget* parent = nullptr);

  // Lists `worksheets` with the one at `read` chosen.
  void ShowWorksheets(const std::vector<std::string>& worksheets, int read);
  // Lists nothing, as when no workbook is open.
  void Clear();
  // Shows the sheet read again, as when reading another was called off.
  void ShowReadSheet();
  // The sheet read, counted from 0; −1 when none is.
  int ReadSheet() const { return read_; }
  QLabel* Label() const { return label_; }
  QComboBox* Box() const { return box_; }

 signals:
  // The user chose the worksheet at `index` (from 0), another than the one read.
  void sheetChosen(int index);

 private:
  QLabel* label_;
  QComboBox* box_;
  int read_ = -1;
};

}  // namespace merrowin::ui
