#include "conversion/FileBytes.h"

#include <unistd.h>

#include <cerrno>

#include "source/Failure.h"

namespace merrowin {

void FileBytes::Write(const char* data, std::size_t size) {
  const std::size_t total = size;
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw Failure(kStreamWriteError);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  writeback_.Written(total);
}

}  // namespace merrowin
