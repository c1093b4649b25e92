#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <memory>

#include "source/Progress.h"

class QProgressDialog;
class QWidget;

namespace merrowin::ui {

// How long opening or converting runs before the window shows its progress.
inline constexpr std::chrono::milliseconds kProgressDelay{500};

// Progress of work that runs on the window's own thread: once it has run for the delay, a
// dialog over the window shows how far it is. The dialog is window-modal, and each report lets
// the window paint, so the window stays drawn but takes no input until the work ends. Its 取消
// button, Esc or its close button make the next report throw ProgressCancelled; reports come
// often enough that the work stops within a tenth of a second.
class ProgressDialog final : public Progress {
 public:
  ProgressDialog(QWidget* window, QString label, std::chrono::milliseconds delay);
  // Closes the dialog.
  ~ProgressDialog() override;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  void Report(std::uint64_t done, std::uint64_t total) override;

 private:
  QWidget* window_;
  QString label_;
  std::chrono::milliseconds delay_;
  QElapsedTimer running_;
  std::unique_ptr<QProgressDialog> dialog_;  // none until the delay has passed
  bool cancelled_ = false;
};

}  // namespace merrowin::ui
