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

// The window's own passes over the sheet, made here: the guess, then the map's records.
WholeSheet Prepare(Table table, const MapPlan& plan) {
  WholeSheet whole;
  whole.guess = GuessPlaceColumns(table);
  MemoryRecordSource source;
  source.SetLocaleFormats(plan.formats);
  source.Open(std::move(table));
  const PlaceColumns columns = plan.columns.value_or(whole.guess.columns);
  whole.map = {ReadMapRecords(source, columns, plan.datum), columns, plan.datum, plan.formats};
  whole.table = source.Release();
  return whole;
}

}  // namespace

// What the worker and the window's thread share. The worker writes whole and error before it
// sets over; the window's thread reads them only after it saw over set. The plan may change
// until the worker takes it, hence its lock.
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
  MapPlan Plan() {
    const std::scoped_lock lock(planLock);
    return plan;
  }

  std::mutex planLock;
  MapPlan plan;
  WholeSheet whole;
  std::exception_ptr error;
};

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
  poll_->setInterval(kPollInterval);
  connect(poll_, &QTimer::timeout, this, &BackgroundRead::Poll);
}

BackgroundRead::~BackgroundRead() { Abandon(); }

void BackgroundRead::Start(const std::string& path, const ReadRequest& request,
                           const MapPlan& plan) {
  Abandon();
  path_ = path;
  request_ = request;
  plan_ = plan;
  shared_ = std::make_shared<Shared>();
  shared_->plan = plan;
  over_ = false;
  worker_ = std::thread([shared = shared_, path, request] {
    try {
      Table table = ReadWorkbook(path, request, shared.get());
      // Dropped anyway: the pass over every record would only hold up the join.
      if (shared->abandoned.load(std::memory_order_relaxed)) throw ProgressCancelled();
      shared->whole = Prepare(std::move(table), shared->Plan());
    } catch (...) {
      shared->error = std::current_exception();
    }
    shared->over.store(true, std::memory_order_release);
  });
  poll_->start();
}

void BackgroundRead::PlanMap(const MapPlan& plan) {
  plan_ = plan;
  if (shared_ == nullptr) return;
  const std::scoped_lock lock(shared_->planLock);
  shared_->plan = plan;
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

WholeSheet BackgroundRead::Take() {
  if (shared_ == nullptr || !over_) return {};
  const std::shared_ptr<Shared> shared = std::exchange(shared_, nullptr);
  if (shared->error) std::rethrow_exception(shared->error);
  return std::move(shared->whole);
}

}  // namespace merrowin::ui
