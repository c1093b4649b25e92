#pragma once

#include <QObject>
#include <QString>

#include "conversion/KmlForm.h"

class QComboBox;
class QLineEdit;

namespace merrowin::ui {

// The 格式 combo box: the form the conversion writes, named plainly, kept in step with the
// output box both ways and remembered between runs.
// - Choosing KMZ gives a ".kml" name the extension ".kmz"; choosing a KML form turns ".kmz"
//   into ".kml".
// - A name ending in ".kmz" chooses KMZ; one ending in ".kml" chooses the KML form chosen last
//   (classic at first), so renaming a file never switches the form behind the user's back.
class OutputFormatLink final : public QObject {
 public:
  // Fills `combo` with the three forms, selects the remembered one and links it to `output`.
  OutputFormatLink(QComboBox& combo, QLineEdit& output);

  // The form chosen.
  KmlForm Form() const;
  // Puts a name and the form chosen with it (the save dialog's entry) into the two controls
  // without either changing the other.
  void SetOutput(const QString& path, KmlForm form);

 private:
  void FormChosen();
  void OutputChanged(const QString& text);
  void Select(KmlForm form);

  QComboBox& combo_;
  QLineEdit& output_;
  KmlForm lastKmlForm_ = KmlForm::Classic;
  bool syncing_ = false;
};

}  // namespace merrowin::ui
