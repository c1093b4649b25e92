#include "ui/ProgressDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QProgressDialog>

namespace merrowin::ui {
namespace {

// The bar's scale: fine enough for a smooth bar, small enough for an int whatever the total.
constexpr int kSteps = 1000;

// A progress dialog without a way out: the work cannot be stopped, and a dialog closed by
// Esc or the title bar would hand the window its input back in the middle of it.
class UnclosableProgressDialog final : public QProgressDialog {
 public:
  using QProgressDialog::QProgressDialog;
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

ProgressDialog::ProgressDialog(QWidget* window, QString label, std::chrono::milliseconds delay)
    : window_(window), label_(std::move(label)), delay_(delay) {
  running_.start();
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::Report(std::uint64_t done, std::uint64_t total) {
  if (!dialog_) {
    if (running_.elapsed() < delay_.count()) return;
    dialog_ = std::make_unique<UnclosableProgressDialog>(label_, QString(), 0, kSteps, window_);
    dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButton(nullptr);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->show();
  }
  const double part =
      total == 0 || done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  dialog_->setValue(static_cast<int>(part * kSteps));
  // The work holds the event loop; this is where the window and the dialog get painted.
  QCoreApplication::processEvents();
}

}  // namespace merrowin::ui
