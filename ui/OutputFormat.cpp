/*
 * Ties a combo box of KML forms to the box holding the output name, so that a change in either is
 * carried to the other. The constructor fills the combo box and restores the stored choice before
 * it connects any signal. After that FormChosen and OutputChanged answer the two controls, and
 * syncing_ marks a change made by the code itself, so the signal it raises is not answered with
 * another change to the first control.
 */
#include "ui/OutputFormat.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "ui/Settings.h"

namespace merrowin::ui {
namespace {

constexpr char kSettingsKey[] = "output/form";

struct FormEntry {
  KmlForm form;
  const char* setting;  // as --format names it
  const char* name;
  const char* hint;
};
constexpr FormEntry kEntries[] = {
    {KmlForm::Classic, "classic", QT_TRANSLATE_NOOP("OutputFormat", "经典 KML"),
     QT_TRANSLATE_NOOP("OutputFormat", "KML 2.0，UTF-16 编码，与早先的版本写的一样")},
    {KmlForm::Standard, "standard", QT_TRANSLATE_NOOP("OutputFormat", "标准 KML"),
     QT_TRANSLATE_NOOP("OutputFormat", "KML 2.2，UTF-8 编码，地图软件普遍能读")},
    {KmlForm::Kmz, "kmz", QT_TRANSLATE_NOOP("OutputFormat", "KMZ 压缩包"),
     QT_TRANSLATE_NOOP("OutputFormat", "压缩的 KML，本地的自定义图标也装在里面")},
};

QString Tr(const char* text) { return QCoreApplication::translate("OutputFormat", text); }

bool EndsWith(const QString& text, const char* extension) {
  return text.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

}  // namespace

OutputFormatLink::OutputFormatLink(QComboBox& combo, QLineEdit& output)
    : QObject(&combo), combo_(combo), output_(output) {
  // Filling an empty combo box already selects its first entry; with FormChosen connected by now,
  // that would overwrite the remembered setting before it is read.
  for (const FormEntry& entry : kEntries) {
    combo_.addItem(Tr(entry.name), static_cast<int>(entry.form));
    combo_.setItemData(combo_.count() - 1, Tr(entry.hint), Qt::ToolTipRole);
  }
  const QString remembered = WindowSettings().value(QLatin1String(kSettingsKey)).toString();
  // A missing or unknown setting matches no entry and leaves the first one, classic, selected.
  for (const FormEntry& entry : kEntries) {
    if (remembered == QLatin1String(entry.setting)) Select(entry.form);
  }
  if (Form() != KmlForm::Kmz) lastKmlForm_ = Form();
  connect(&combo_, &QComboBox::currentIndexChanged, this, [this] { FormChosen(); });
  connect(&output_, &QLineEdit::textChanged, this,
          [this](const QString& text) { OutputChanged(text); });
}

KmlForm OutputFormatLink::Form() const {
  return static_cast<KmlForm>(combo_.currentData().toInt());
}

void OutputFormatLink::SetOutput(const QString& path, KmlForm form) {
  const QScopedValueRollback syncing(syncing_, true);
  output_.setText(path);
  Select(form);
  if (form != KmlForm::Kmz) lastKmlForm_ = form;
}

void OutputFormatLink::Select(KmlForm form) {
  combo_.setCurrentIndex(combo_.findData(static_cast<int>(form)));
}

void OutputFormatLink::FormChosen() {
  const KmlForm form = Form();
  for (const FormEntry& entry : kEntries) {
    if (entry.form == form) WindowSettings().setValue(QLatin1String(kSettingsKey), entry.setting);
  }
  if (form != KmlForm::Kmz) lastKmlForm_ = form;
  // The choice is stored above even during a sync; only the renaming is skipped, so a name from
  // SetOutput stays as given.
  if (syncing_) return;
  const QScopedValueRollback syncing(syncing_, true);
  const QString name = output_.text();
  if (form == KmlForm::Kmz && EndsWith(name, ".kml")) {
    output_.setText(name.chopped(4) + QStringLiteral(".kmz"));
  } else if (form != KmlForm::Kmz && EndsWith(name, ".kmz")) {
    output_.setText(name.chopped(4) + QStringLiteral(".kml"));
  }
}

void OutputFormatLink::OutputChanged(const QString& text) {
  if (syncing_) return;
  const QScopedValueRollback syncing(syncing_, true);
  // With standard chosen, typing “a.kmz” selects KMZ and “a.kml” then returns to standard; other
  // endings change nothing.
  if (EndsWith(text, ".kmz")) {
    Select(KmlForm::Kmz);
  } else if (EndsWith(text, ".kml") && Form() == KmlForm::Kmz) {
    Select(lastKmlForm_);
  }
}

}  // namespace merrowin::ui
