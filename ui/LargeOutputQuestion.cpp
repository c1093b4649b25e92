#include "ui/LargeOutputQuestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "conversion/OutputEstimate.h"
#include "ui/ErrorBox.h"
#include "ui/Modal.h"

namespace merrowin::ui {
namespace {

constexpr std::uint64_t kAskedBytes = 1'000'000'000;

}  // namespace

bool ConfirmLargeOutput(const ConversionOptions& options, const MemoryRecordSource& source) {
  // Without both paths the conversion ends before it reads anything.
  if (!source.IsOpen() || options.workbookPath.empty() || options.outputPath.empty()) return true;
  const std::uint64_t bytes = EstimateOutputBytes(options, source);
  if (bytes <= kAskedBytes) return true;
  const QString text = QStringLiteral("生成的文件约 %1，确定要转换吗？")
                           .arg(QString::fromStdString(ByteSizeText(bytes)));
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  ExecModal(box);
  return box.clickedButton() != cancel;
}

}  // namespace merrowin::ui
