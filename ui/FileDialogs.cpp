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
  dialog->setNameFilters({QStringLiteral("电子表格(*.xls *.xlsx *.xlsm *.ods)"),
                          QStringLiteral("Excel 97-2003 文件(*.xls)"),
                          QStringLiteral("Excel 文件(*.xlsx *.xlsm)"),
                          QStringLiteral("OpenDocument 电子表格(*.ods)")});
  dialog->setDefaultSuffix(QStringLiteral("xls"));
  return dialog;
}

QFileDialog* MakeSaveDialog(QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setNameFilter(QStringLiteral("KML 文件(*.kml)"));
  dialog->setDefaultSuffix(QStringLiteral("kml"));
  return dialog;
}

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
