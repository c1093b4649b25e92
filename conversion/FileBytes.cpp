#include "conversion/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "source/Failure.h"

namespace merrowin {
namespace {

// Written bytes handed to the disk at a time while the rest is still being converted.
constexpr std::size_t kWritebackBytes = std::size_t{8} << 20;

// Only a hint: files it does not apply to (pipes, devices) and systems without it lose nothing.
void StartWriteback(int fd, std::size_t offset, std::size_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size),
                    SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)offset, (void)size;
#endif
}

}  // namespace

void FileBytes::Write(const char* data, std::size_t size) {
  written_ += size;
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw Failure(kStreamWriteError);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  if (written_ - handedOver_ >= kWritebackBytes) {
    StartWriteback(fd_, handedOver_, written_ - handedOver_);
    handedOver_ = written_;
  }
}

}  // namespace merrowin
