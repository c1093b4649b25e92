#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

namespace merrowin {

// Told how far a long piece of work has come, so that a face can show it. The work reports
// at its start and then at most once every many units; what a report does (painting a dialog,
// a terminal line) is the face's business.
class Progress {
 public:
  virtual ~Progress() = default;
  // `done` of `total` units (bytes of the sheet read, records converted) are through. May
  // throw ProgressCancelled to stop the work.
  virtual void Report(std::uint64_t done, std::uint64_t total) = 0;
};

// Thrown by a Progress when the user stops the work. It unwinds like any failure, so the work
// leaves what it would leave after one (an old output file stays, a temporary one is removed),
// but it is no failure: a face drops it without a word.
class ProgressCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

// Units between two reports: often enough for a smooth bar, rarely enough to cost nothing.
inline constexpr std::uint64_t kProgressBytes = std::uint64_t{1} << 18;
inline constexpr std::uint64_t kProgressRecords = 2048;

// Reports a piece of work of `total` units to `progress`, which may be null: at once, then
// whenever another `step` units are done. Between reports, At is one comparison.
class ProgressCounter {
 public:
  // Reports 0 of `total` at once.
  ProgressCounter(Progress* progress, std::uint64_t total, std::uint64_t step)
      : progress_(progress), total_(total), step_(std::max<std::uint64_t>(step, 1)) {
    if (progress_ != nullptr) Tell(0);
  }
  // `done` units are through.
  void At(std::uint64_t done) {
    if (done >= next_) Tell(done);
  }

 private:
  void Tell(std::uint64_t done) {
    progress_->Report(std::min(done, total_), total_);
    next_ = done <= std::numeric_limits<std::uint64_t>::max() - step_ ? done + step_ : done;
  }

  Progress* progress_;
  std::uint64_t total_;
  std::uint64_t step_;
  std::uint64_t next_ = std::numeric_limits<std::uint64_t>::max();  // never, without a Progress
};

}  // namespace merrowin
