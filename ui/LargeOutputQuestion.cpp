#include "ui/LargeOutputQuestion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "conversion/OutputEstimate.h"
#include "ui/ErrorBox.h"

namespace merrowin::ui {

bool ConfirmLargeOutput(const ConversionOptions& options, const MemoryRecordSource& source,
                        std::uint64_t askAbove) {
  // Without both paths the conversion ends before it reads anything.
  if (!source.IsOpen() || options.workbookPath.empty() || options.outputPath.empty()) return true;
  const std::uint64_t bytes = EstimateOutputBytes(options, source);
  if (bytes <= askAbove) return true;
  const QString text = QCoreApplication::translate("Questions", "生成的文件约 %1，确定要转换吗？")
                           .arg(QString::fromStdString(ByteSizeText(bytes)));
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* ok =
      box.addButton(QCoreApplication::translate("Messages", "OK"), QMessageBox::AcceptRole);
  QPushButton* cancel =
      box.addButton(QCoreApplication::translate("Messages", "Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  ExecMessageBox(box);
  return box.clickedButton() != cancel;
}

}  // namespace merrowin::ui
