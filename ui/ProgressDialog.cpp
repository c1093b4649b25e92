#include "ui/ProgressDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>

namespace merrowin::ui {
namespace {

// The bar's scale: fine enough for a smooth bar, small enough for an int whatever the total.
constexpr int kSteps = 1000;

// A progress dialog whose every way out (取消, Esc, the title bar's close button) only asks
// the work to stop: the dialog stays until the work has unwound, so the window never gets its
// input back in the middle of it.
class CancellableProgressDialog final : public QProgressDialog {
 public:
  CancellableProgressDialog(const QString& label, QWidget* parent, bool& cancelled)
      : QProgressDialog(label, QString(), 0, kSteps, parent), cancelled_(cancelled) {}
  void reject() override { cancelled_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    cancelled_ = true;
    event->ignore();
  }

 private:
  bool& cancelled_;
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
    dialog_ = std::make_unique<CancellableProgressDialog>(label_, window_, cancelled_);
    dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog_->setWindowModality(Qt::WindowModal);
    auto* cancel = new QPushButton(QCoreApplication::translate("ProgressDialog", "取消"));
    cancel->setObjectName(QStringLiteral("cancel"));
    dialog_->setCancelButton(cancel);
    // The dialog's own cancel would reset and hide it at once; only the flag is wanted.
    QObject::disconnect(cancel, &QPushButton::clicked, dialog_.get(), nullptr);
    QObject::connect(cancel, &QPushButton::clicked, dialog_.get(),
                     [this] { cancelled_ = true; });
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->show();
  }
  const double part =
      total == 0 || done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  dialog_->setValue(static_cast<int>(part * kSteps));
  // The work holds the event loop; this is where the window and the dialog get painted, and
  // where a click on 取消 is heard.
  QCoreApplication::processEvents();
  if (cancelled_) throw ProgressCancelled();
}

}  // namespace merrowin::ui
