#pragma once

#include <cstddef>

namespace merrowin {

inline constexpr const char* kStreamWriteError = "Stream write error";

// Writes bytes to a file descriptor in full, retrying short writes, and has the system start
// putting every few megabytes on disk while the rest is still coming, so that the flush at the
// end mostly finds them there. Fails with "Stream write error".
class FileBytes {
 public:
  explicit FileBytes(int fd) : fd_(fd) {}
  // Writes all `size` bytes.
  void Write(const char* data, std::size_t size);

 private:
  int fd_;
  std::size_t written_ = 0;     // bytes in the file
  std::size_t handedOver_ = 0;  // bytes whose writeback has been started
};

}  // namespace merrowin
