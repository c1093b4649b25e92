#include "conversion/PlacemarkPool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "source/QuietThread.h"

namespace merrowin {
namespace {

// The tasks read their records and build them, so every processor is a worker's; the caller
// only names records, and the writer mostly waits on the disk. Beyond a few workers the writer
// is what waits. The processors counted are those this thread may run on, which a container or
// taskset may make fewer than the machine's.
std::size_t WorkerCount() {
  cpu_set_t allowed;
  const int processors = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                             ? CPU_COUNT(&allowed)
                             : static_cast<int>(std::thread::hardware_concurrency());
  return processors <= 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(processors), 4);
}

}  // namespace

PlacemarkPool::PlacemarkPool(std::function<void(std::string)> append) : append_(std::move(append)) {
  try {
    for (std::size_t i = WorkerCount(); i > 0; --i) {
      workers_.push_back(StartQuietThread([this] { Work(); }));
    }
  } catch (const std::system_error&) {
    // Fewer workers, or none: the tasks then run as they are submitted.
  }
}

PlacemarkPool::~PlacemarkPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PlacemarkPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || started_ < slots_.size(); });
    if (stopping_) return;
    // A slot stays where it is until it is done: only the caller removes slots, and only
    // done ones at the front.
    Slot& slot = slots_[started_++];
    const std::size_t room = textBytes_;
    lock.unlock();
    try {
      slot.text.reserve(room);
      slot.task(slot.text);
    } catch (...) {
      slot.failure = std::current_exception();
    }
    slot.task = nullptr;  // what it held goes now, not when its text is handed on
    lock.lock();
    slot.done = true;
    changed_.notify_all();
  }
}

void PlacemarkPool::Submit(Task task) {
  if (workers_.empty()) {
    std::string text;
    task(text);
    append_(std::move(text));
    return;
  }
  std::unique_lock lock(mutex_);
  // Two tasks a worker: one running, one waiting, so none idles while the caller reads. The
  // queue is full only of tasks that are not handed on yet, so its front ends in time.
  for (HandOn(lock, false); slots_.size() >= 2 * workers_.size(); HandOn(lock, false)) {
    changed_.wait(lock, [&] { return slots_.front().done; });
  }
  slots_.push_back(Slot{std::move(task), {}, {}, false});
  changed_.notify_all();
}

void PlacemarkPool::Finish() {
  std::unique_lock lock(mutex_);
  HandOn(lock, true);
}

void PlacemarkPool::HandOn(std::unique_lock<std::mutex>& lock, bool all) {
  for (;;) {
    if (all) changed_.wait(lock, [&] { return slots_.empty() || slots_.front().done; });
    if (slots_.empty() || !slots_.front().done) return;
    Slot slot = std::move(slots_.front());
    slots_.pop_front();
    --started_;
    textBytes_ = std::max(textBytes_, slot.text.size());
    // Handing on may wait for the writer; the workers go on meanwhile.
    lock.unlock();
    if (slot.failure) std::rethrow_exception(slot.failure);
    append_(std::move(slot.text));
    lock.lock();
    changed_.notify_all();
  }
}

}  // namespace merrowin
