#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/Place.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace merrowin::ui {

class DatumChoice;

// Where each record's place is read from, chosen among the sheet's columns: the 名称列, 经度列
// and 纬度列 boxes, or one 坐标列 holding both in its 经纬度顺序, the 坐标系 they are given in,
// and the 描述列… checklist of the description table's columns.
class ColumnChoiceBar final : public QWidget {
  Q_OBJECT

 public:
  // `defaultDescription` tells how many leading columns the description shows while no list is
  // chosen (the field count).
  explicit ColumnChoiceBar(std::function<int()> defaultDescription, QWidget* parent = nullptr);

  // Offers the columns `headers` with `start` chosen; the description is the default again.
  void ShowColumns(const std::vector<std::string>& headers, const PlaceColumns& start);
  // Offers nothing, as when no sheet is read.
  void Clear();
  // The columns chosen, the description's list among them when one was chosen.
  PlaceColumns Chosen() const;
  // Opens the checklist of the description's columns.
  void ChooseDescription();

  QComboBox* NameBox() const { return name_; }
  QComboBox* LongitudeBox() const { return longitude_; }
  QComboBox* LatitudeBox() const { return latitude_; }
  QCheckBox* CombinedCheck() const { return combined_; }
  QComboBox* CoordinatesBox() const { return coordinates_; }
  QComboBox* OrderBox() const { return order_; }
  QPushButton* DescriptionButton() const { return description_; }
  DatumChoice* Datums() const { return datum_; }

 signals:
  // The user chose another column for the name or the coordinates, or another datum.
  void placesChosen();

 private:
  void EnableBoxes();
  void ShowDescriptionHint();

  std::function<int()> defaultDescription_;
  QStringList headers_;
  PlaceColumns start_;
  std::optional<std::vector<int>> descriptionColumns_;
  QComboBox* name_;
  QComboBox* longitude_;
  QComboBox* latitude_;
  QCheckBox* combined_;
  QComboBox* coordinates_;
  QComboBox* order_;
  QPushButton* description_;
  DatumChoice* datum_;
};

}  // namespace merrowin::ui
