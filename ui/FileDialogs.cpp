/*
 * Builds the file dialogs and runs a given one through ExecuteFileDialog, which carries the user's
 * last choice from one showing to the next. The output dialog is driven by a table that ties each
 * filter text to a suffix and a KmlForm, and the chosen entry is found again by comparing the
 * dialog's selected filter with the translated texts. The last file lives in a property on the
 * dialog object and the last folder in the window settings, under the dialog's object name.
 * Changing an object name therefore loses the folder remembered for it.
 */
#include "ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include "ui/Modal.h"
#include "ui/Settings.h"
#include "ui/PictureLoader.h"

namespace merrowin::ui {
namespace {

constexpr int kPreviewSide = 160;
constexpr char kLastFileProperty[] = "merrowinLastFile";

// The output dialog's entries, in the order it offers them.
struct SaveEntry {
  // Untranslated source text. EntryText translates it at each use, so a comparison must go through
  // EntryText as well.
  const char* filter;
  const char* suffix;
  KmlForm form;
};
// The first entry is both the preselected one and the fallback of ChosenEntry, so the order
// matters beyond display.
constexpr SaveEntry kSaveEntries[] = {
    {QT_TRANSLATE_NOOP("FileDialogs", "KML 文件(*.kml)"), "kml", KmlForm::Classic},
    {QT_TRANSLATE_NOOP("FileDialogs", "KML 文件，UTF-8 标准格式(*.kml)"), "kml", KmlForm::Standard},
    {QT_TRANSLATE_NOOP("FileDialogs", "KMZ 文件(*.kmz)"), "kmz", KmlForm::Kmz},
};

QString EntryText(const SaveEntry& entry) {
  return QCoreApplication::translate("FileDialogs", entry.filter);
}

// Compares filter texts because the suffix cannot tell the entries apart: two of them write kml. A
// selected filter that matches none yields the first entry.
const SaveEntry& ChosenEntry(const QFileDialog& dialog) {
  const QString chosen = dialog.selectedNameFilter();
  for (const SaveEntry& entry : kSaveEntries) {
    if (chosen == EntryText(entry)) return entry;
  }
  return kSaveEntries[0];
}

void ShowPreview(QLabel& preview, const QString& path) {
  QPixmap picture;
  try {
    picture = LoadPicture(path);
  } catch (const std::exception&) {
    // A preview of an unreadable file is just empty; choosing it reports the failure.
  }
  // A failed load leaves the pixmap null; clearing the label keeps the previously highlighted
  // file's picture from staying on show.
  if (picture.isNull()) {
    preview.clear();
    return;
  }
  // Fits the longer side to the pane and keeps the proportions: 640 by 320 becomes 160 by 80, and
  // a 16 by 16 icon is enlarged to 160 by 160.
  preview.setPixmap(
      picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

QFileDialog* MakeOpenDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName(QStringLiteral("OpenDialog1"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::AnyFile);
  // Every format the reader takes comes first and is preselected; one entry per format follows.
  dialog->setNameFilters(
      {QCoreApplication::translate("FileDialogs",
                                   "电子表格(*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)"),
       QCoreApplication::translate("FileDialogs", "Excel 97-2003 文件(*.xls)"),
       QCoreApplication::translate("FileDialogs", "Excel 文件(*.xlsx *.xlsm)"),
       QCoreApplication::translate("FileDialogs", "OpenDocument 电子表格(*.ods)"),
       QCoreApplication::translate("FileDialogs", "CSV 文件(*.csv *.tsv *.txt)")});
  dialog->setDefaultSuffix(QStringLiteral("xls"));
  return dialog;
}

QFileDialog* MakeSaveDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName(QStringLiteral("SaveDialog1"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const SaveEntry& entry : kSaveEntries) filters << EntryText(entry);
  dialog->setNameFilters(filters);
  // Selecting a filter from code does not emit filterSelected, so the matching default suffix is
  // set by hand below.
  dialog->selectNameFilter(filters.constFirst());
  dialog->setDefaultSuffix(QStringLiteral("kml"));
  // A name typed without an extension gets the one of the chosen entry.
  QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog] {
    dialog->setDefaultSuffix(QString::fromUtf8(ChosenEntry(*dialog).suffix));
  });
  return dialog;
}

KmlForm SaveDialogForm(const QFileDialog& dialog) { return ChosenEntry(dialog).form; }

void SelectSaveDialogForm(QFileDialog& dialog, KmlForm form) {
  // Nothing is selected or signalled when the entry already has this form.
  if (SaveDialogForm(dialog) == form) return;
  for (const SaveEntry& entry : kSaveEntries) {
    if (entry.form != form) continue;
    dialog.selectNameFilter(EntryText(entry));
    // Emitted by hand because selectNameFilter stays silent. Without it the suffix handler of
    // MakeSaveDialog would not run, and going from Classic to Kmz would leave kml as the default
    // suffix.
    emit dialog.filterSelected(EntryText(entry));
    return;
  }
}

QFileDialog* MakePictureDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName(QStringLiteral("OpenPictureDialog1"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // Only Qt's own dialog can take the preview pane.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setNameFilters(PictureDialogFilters());
  auto* preview = new QLabel(dialog);
  preview->setObjectName(QStringLiteral("preview"));
  preview->setFixedSize(kPreviewSide, kPreviewSide);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  // The pane goes into a new column right of the existing ones and spans the present rows. With a
  // layout of another kind it is not placed in the layout.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(dialog, &QFileDialog::currentChanged, preview,
                   [preview](const QString& path) { ShowPreview(*preview, path); });
  return dialog;
}

std::optional<QString> ExecuteFileDialog(QFileDialog& dialog, const QString& firstFolder) {
  const QString last = dialog.property(kLastFileProperty).toString();
  const QString key = QStringLiteral("folders/") + dialog.objectName();
  // A file returned earlier by this dialog object takes precedence, even over a firstFolder given
  // by the caller. A folder that no longer exists is skipped, leaving the dialog where it stands.
  if (!last.isEmpty()) {
    dialog.selectFile(last);
  } else if (const QString folder =
                 !firstFolder.isEmpty() ? firstFolder : WindowSettings().value(key).toString();
             !folder.isEmpty() && QFileInfo(folder).isDir()) {
    // The first time: where the caller says, else the folder last used in this dialog, in
    // this run or an earlier one.
    dialog.setDirectory(folder);
  }
  // Cancelling leaves the remembered file, the stored folder and the current folder unchanged.
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const QString path = dialog.selectedFiles().constFirst();
  dialog.setProperty(kLastFileProperty, path);
  WindowSettings().setValue(key, QFileInfo(path).absolutePath());
  // This is process-wide: relative paths used anywhere afterwards resolve against the chosen
  // file's folder.
  QDir::setCurrent(QFileInfo(path).absolutePath());
  return path;
}

}  // namespace merrowin::ui
