#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace merrowin {
struct ConversionOptions;
}

namespace merrowin::ui {

// The 样式 row: columns that give the standard document and the KMZ their folders, colours,
// icons and times (an empty entry leaves each off), the time zone of their date-times, and the
// 字段 box that carries the description's columns as fields a GIS lists. The classic document
// has none of these, so the row is enabled only while a standard form is chosen.
class StyleRow final : public QWidget {
  Q_OBJECT

 public:
  explicit StyleRow(QWidget* parent = nullptr);

  // Offers the columns `headers`, none chosen.
  void ShowColumns(const std::vector<std::string>& headers);
  // Whether the output form chosen is the standard document or the KMZ.
  void SetStandardFormChosen(bool standard);
  // Puts the row's choices into `options` while a standard form is chosen.
  void Apply(ConversionOptions& options) const;

  QComboBox* FolderBox() const { return folder_; }
  QComboBox* ColorBox() const { return color_; }
  QComboBox* IconBox() const { return icon_; }
  QComboBox* TimeBox() const { return time_; }
  QComboBox* TimeEndBox() const { return timeEnd_; }
  QComboBox* TimeZoneBox() const { return timeZone_; }
  QCheckBox* FieldsCheck() const { return fields_; }

 private:
  QComboBox* folder_;
  QComboBox* color_;
  QComboBox* icon_;
  QComboBox* time_;
  QComboBox* timeEnd_;
  QComboBox* timeZone_;
  QCheckBox* fields_;
  bool standard_ = false;
};

}  // namespace merrowin::ui
