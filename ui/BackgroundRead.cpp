#include "ui/BackgroundRead.h"

#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <utility>

namespace merrowin::ui {
namespace {

// Often enough for the status line to move, rarely enough to cost the window nothing.
constexpr std::chrono::milliseconds kPollInterval{100};
constexpr std::chrono::milliseconds kWaitStep{20};

}  // namespace

// What the worker and the window's thread share. The worker writes table and error before
// it sets over; the window's thread reads them only after it saw over set.
struct BackgroundRead::Shared final : Progress {
  void Report(std::uint64_t doneBytes, std::uint64_t totalBytes) override {
    if (abandoned.load(std::memory_order_relaxed)) throw ProgressCancelled();
    done.store(doneBytes, std::memory_order_relaxed);
    total.store(totalBytes, std::memory_order_relaxed);
  }

  std::atomic<bool> abandoned{false};
  std::atomic<bool> over{false};
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{0};
  Table table;
  std::exception_ptr error;
};

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
  poll_->setInterval(kPollInterval);
  connect(poll_, &QTimer::timeout, this, &BackgroundRead::Poll);
}

BackgroundRead::~BackgroundRead() { Abandon(); }

void BackgroundRead::Start(const std::string& path, const ReadRequest& request) {
  Abandon();
  path_ = path;
  request_ = request;
  shared_ = std::make_shared<Shared>();
  over_ = false;
  worker_ = std::thread([shared = shared_, path, request] {
    try {
      shared->table = ReadWorkbook(path, request, shared.get());
    } catch (...) {
      shared->error = std::current_exception();
    }
    shared->over.store(true, std::memory_order_release);
  });
  poll_->start();
}

void BackgroundRead::Abandon() {
  poll_->stop();
  if (shared_ != nullptr) shared_->abandoned.store(true, std::memory_order_relaxed);
  Join();
  shared_.reset();
}

void BackgroundRead::Join() {
  if (worker_.joinable()) worker_.join();
}

void BackgroundRead::Wait(Progress& progress) {
  while (shared_ != nullptr && !shared_->over.load(std::memory_order_acquire)) {
    progress.Report(shared_->done.load(std::memory_order_relaxed),
                    shared_->total.load(std::memory_order_relaxed));
    std::this_thread::sleep_for(kWaitStep);
  }
  Poll();
}

void BackgroundRead::Poll() {
  if (shared_ == nullptr || over_) return;
  if (!shared_->over.load(std::memory_order_acquire)) {
    emit progressed(shared_->done.load(std::memory_order_relaxed),
                    shared_->total.load(std::memory_order_relaxed));
    return;
  }
  poll_->stop();
  Join();
  over_ = true;
  emit finished();
}

Table BackgroundRead::Take() {
  if (shared_ == nullptr || !over_) return {};
  const std::shared_ptr<Shared> shared = std::exchange(shared_, nullptr);
  if (shared->error) std::rethrow_exception(shared->error);
  return std::move(shared->table);
}

}  // namespace merrowin::ui
