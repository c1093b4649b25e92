#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/Writeback.h"

namespace merrowin {

inline constexpr const char* kStreamWriteError = "Stream write error";

// Writes bytes to a file descriptor in full, retrying short writes, and puts them on disk
// while the rest is still coming (Writeback), so that the flush at the end mostly finds them
// there. Fails with "Stream write error".
class FileBytes {
 public:
  explicit FileBytes(int fd, std::uint64_t writebackRange = Writeback::kRangeBytes)
      : fd_(fd), writeback_(fd, writebackRange) {}
  // Writes all `size` bytes.
  void Write(const char* data, std::size_t size);

 private:
  int fd_;
  Writeback writeback_;
};

}  // namespace merrowin
