#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include "ui/Modal.h"
#include "ui/PictureLoader.h"

namespace merrowin::ui {
namespace {

constexpr int kPreviewSide = 160;
constexpr char kLastFileProperty[] = "merrowinLastFile";

// The output dialog's entries, in the order it offers them.
struct SaveEntry {
  const char* filter;
  const char* suffix;
  KmlForm form;
};
constexpr SaveEntry kSaveEntries[] = {
    {"KML 文件(*.kml)", "kml", KmlForm::Classic},
    {"KML 文件，UTF-8 标准格式(*.kml)", "kml", KmlForm::Standard},
    {"KMZ 文件(*.kmz)", "kmz", KmlForm::Kmz},
};

const SaveEntry& ChosenEntry(const QFileDialog& dialog) {
  const QString chosen = dialog.selectedNameFilter();
  for (const SaveEntry& entry : kSaveEntries) {
    if (chosen == QString::fromUtf8(entry.filter)) return entry;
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
  if (picture.isNull()) {
    preview.clear();
    return;
  }
  preview.setPixmap(
      picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

QFileDialog* MakeOpenDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::AnyFile);
  // Every format the reader takes comes first and is preselected; one entry per format follows.
  dialog->setNameFilters({QStringLiteral("电子表格(*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)"),
                          QStringLiteral("Excel 97-2003 文件(*.xls)"),
                          QStringLiteral("Excel 文件(*.xlsx *.xlsm)"),
                          QStringLiteral("OpenDocument 电子表格(*.ods)"),
                          QStringLiteral("CSV 文件(*.csv *.tsv *.txt)")});
  dialog->setDefaultSuffix(QStringLiteral("xls"));
  return dialog;
}

QFileDialog* MakeSaveDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const SaveEntry& entry : kSaveEntries) filters << QString::fromUtf8(entry.filter);
  dialog->setNameFilters(filters);
  dialog->selectNameFilter(filters.constFirst());
  dialog->setDefaultSuffix(QStringLiteral("kml"));
  // A name typed without an extension gets the one of the chosen entry.
  QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog] {
    dialog->setDefaultSuffix(QString::fromUtf8(ChosenEntry(*dialog).suffix));
  });
  return dialog;
}

KmlForm SaveDialogForm(const QFileDialog& dialog) { return ChosenEntry(dialog).form; }

QFileDialog* MakePictureDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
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
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  QObject::connect(dialog, &QFileDialog::currentChanged, preview,
                   [preview](const QString& path) { ShowPreview(*preview, path); });
  return dialog;
}

std::optional<QString> ExecuteFileDialog(QFileDialog& dialog) {
  const QString last = dialog.property(kLastFileProperty).toString();
  if (!last.isEmpty()) {
    dialog.selectFile(last);
  }
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const QString path = dialog.selectedFiles().constFirst();
  dialog.setProperty(kLastFileProperty, path);
  QDir::setCurrent(QFileInfo(path).absolutePath());
  return path;
}

}  // namespace merrowin::ui
