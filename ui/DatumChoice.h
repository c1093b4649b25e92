#pragma once

#include <QWidget>

#include "conversion/Datum.h"

class QComboBox;
class QLabel;

namespace merrowin::ui {

// The 坐标系 box: the datum the sheet's coordinates are given in (WGS-84, GCJ-02 of Amap and
// Tencent, BD-09 of Baidu). The choice is remembered from one run to the next (QSettings
// "merrowin/merrowin"), as a user keeps taking coordinates from the same web map.
class DatumChoice final : public QWidget {
  Q_OBJECT

 public:
  explicit DatumChoice(QWidget* parent = nullptr);

  Datum Chosen() const;
  QComboBox* Box() const { return box_; }

 signals:
  // The user chose another datum.
  void datumChosen();

 private:
  QLabel* label_;
  QComboBox* box_;
};

}  // namespace merrowin::ui
