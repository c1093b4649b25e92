#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace merrowin {

// Runs the building of a document's text in tasks on a few worker threads while the caller
// reads the next records, and hands the texts on in the order the tasks were submitted, always
// on the caller's thread, so whoever receives them needs no locking and sees its own failures
// where it would without the pool. Without threads to be had, each task runs as submitted.
class PlacemarkPool {
 public:
  // A task appends its text to an empty string.
  using Task = std::function<void(std::string& text)>;

  // Starts the workers; `append` receives the texts.
  explicit PlacemarkPool(std::function<void(std::string)> append);
  // Drops the tasks not yet run and waits for the running ones; nothing more is handed on.
  ~PlacemarkPool();
  PlacemarkPool(const PlacemarkPool&) = delete;
  PlacemarkPool& operator=(const PlacemarkPool&) = delete;

  // Queues `task`, first handing on the texts of earlier tasks that are done; waits while
  // enough are on their way to keep every worker busy. A task's failure, or one of `append`,
  // propagates from here or from Finish when that task's turn comes.
  void Submit(Task task);
  // Waits for every task submitted and hands their texts on.
  void Finish();

 private:
  struct Slot {
    Task task;
    std::string text;
    std::exception_ptr failure;
    bool done = false;
  };

  void Work();
  // Hands on the finished texts at the front, all of them when `all`.
  void HandOn(std::unique_lock<std::mutex>& lock, bool all);

  std::function<void(std::string)> append_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Slot> slots_;  // in order; the first `started_` have been taken by a worker
  std::size_t started_ = 0;
  // The longest text handed on so far: a task's text is given that much room at once, rather
  // than growing to it by copies.
  std::size_t textBytes_ = 0;
  bool stopping_ = false;
};

}  // namespace merrowin
