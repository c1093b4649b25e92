/*
 * Estimates the size of the file a conversion would write and puts a question to the user only
 * when that exceeds a limit.
 */
#include "ui/LargeOutputQuestion.h"

#include <QCoreApplication>

#include "conversion/OutputEstimate.h"
#include "ui/ErrorBox.h"

namespace merrowin::ui {

bool ConfirmLargeOutput(const ConversionOptions& options, const MemoryRecordSource& source,
                        std::uint64_t askAbove) {
  // Without both paths the conversion ends before it reads anything.
  if (!source.IsOpen() || options.workbookPath.empty() || options.outputPath.empty()) return true;
  const std::uint64_t bytes = EstimateOutputBytes(options, source);
  // The limit itself passes unasked: by default 1,000,000,000 bytes go on and 1,000,000,001 bring
  // the question.
  if (bytes <= askAbove) return true;
  const QString text = QCoreApplication::translate("Questions", "生成的文件约 %1，确定要转换吗？")
                           .arg(QString::fromStdString(ByteSizeText(bytes)));
  return AskOkOrCancel(QString::fromUtf8(kApplicationTitle), text);
}

}  // namespace merrowin::ui
