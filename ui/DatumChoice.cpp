/*
 * Fills the datum box, restores the choice saved last and saves each new pick. One index links it
 * all: a row of the box is also a row of kEntries, which gives both the datum and the name stored
 * in the settings.
 */
#include "ui/DatumChoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <iterator>

namespace merrowin::ui {
namespace {

const QString kDatumKey = QStringLiteral("conversion/datum");

// The settings keep the command line's names, which outlive any wording of the box.
struct DatumEntry {
  Datum datum;
  const char* name;
};
// Must keep the order of the constructor's addItem calls, or a pick would yield another row's
// datum.
constexpr DatumEntry kEntries[] = {
    {Datum::Wgs84, "wgs84"},
    {Datum::Gcj02, "gcj02"},
    {Datum::Bd09, "bd09"},
};

QSettings Settings() { return QSettings(QStringLiteral("merrowin"), QStringLiteral("merrowin")); }

}  // namespace

DatumChoice::DatumChoice(QWidget* parent)
    : QWidget(parent), label_(new QLabel(tr("坐标系"), this)), box_(new QComboBox(this)) {
  box_->addItem(tr("WGS-84"));
  box_->addItem(tr("GCJ-02（高德、腾讯）"));
  box_->addItem(tr("BD-09（百度）"));
  box_->setToolTip(
      tr("表格中坐标所用的坐标系：取自 GPS 或谷歌地球的为 WGS-84，取自高德、腾讯地图的为 GCJ-02，"
         "取自百度地图的为 BD-09；写出前都换算为 KML 所用的 WGS-84"));
  label_->setBuddy(box_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_);
  layout->addWidget(box_, 1);

  // An absent or unknown name matches no entry and leaves the box on its first row, WGS-84.
  const QString remembered = Settings().value(kDatumKey).toString();
  for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
    if (remembered == QLatin1String(kEntries[i].name)) box_->setCurrentIndex(i);
  }
  // activated comes only from the user's picks, so restoring the index above neither saves nor
  // signals.
  connect(box_, &QComboBox::activated, this, [this](int index) {
    Settings().setValue(kDatumKey, QLatin1String(kEntries[index].name));
    emit datumChosen();
  });
}

Datum DatumChoice::Chosen() const { return kEntries[box_->currentIndex()].datum; }

}  // namespace merrowin::ui
