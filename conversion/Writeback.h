#pragma once

#include <cstdint>

namespace merrowin {

// Puts a file on disk while it is still being written: each range of `rangeBytes` written is
// handed to the disk at once, and the one before it is waited for, so no more than about two
// ranges are ever dirty or in flight and the flush at the end finds almost everything there.
// Only a hint: files it does not apply to (pipes, devices) and systems without it lose nothing,
// and a failure shows where it counts, at the final flush.
class Writeback {
 public:
  // About 16 MiB: large enough for the disk to write in long runs, small enough that the
  // waiting never holds back more than a moment of converting.
  static constexpr std::uint64_t kRangeBytes = std::uint64_t{16} << 20;

  explicit Writeback(int fd, std::uint64_t rangeBytes = kRangeBytes)
      : fd_(fd), rangeBytes_(rangeBytes) {}

  // `bytes` more have been written at the end of the file.
  void Written(std::uint64_t bytes);

 private:
  int fd_;
  std::uint64_t rangeBytes_;
  std::uint64_t written_ = 0;  // bytes in the file
  std::uint64_t started_ = 0;  // bytes whose writeback has been started
  std::uint64_t settled_ = 0;  // bytes known to be on disk
};

}  // namespace merrowin
