#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QListWidget;

namespace merrowin::ui {

// The checklist of the sheet's columns, in the sheet's order, that the description table of
// every placemark shows.
class DescriptionColumnsDialog final : public QDialog {
  Q_OBJECT

 public:
  // Lists `headers` with the columns `checked` (from 0) ticked.
  DescriptionColumnsDialog(const QStringList& headers, const std::vector<int>& checked,
                           QWidget* parent = nullptr);

  // The ticked columns in the sheet's order.
  std::vector<int> Checked() const;
  QListWidget* List() const { return list_; }

 private:
  void CheckAll(bool checked);

  QListWidget* list_;
};

// Shows the dialog; the ticked columns when it is confirmed, nothing when it is cancelled.
std::optional<std::vector<int>> ChooseDescriptionColumns(QWidget* parent,
                                                         const QStringList& headers,
                                                         const std::vector<int>& checked);

}  // namespace merrowin::ui
