#include "conversion/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "source/Failure.h"

namespace merrowin {

FileBytes::FileBytes(int fd, std::uint64_t writebackRange)
    : fd_(fd), writeback_(fd, writebackRange) {
  struct stat info = {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  // Direct writes must start on an aligned offset; a file written from elsewhere first keeps
  // the cache.
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0 || static_cast<std::size_t>(at) % kDirectAlignment != 0) return;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_DIRECT) != 0) return;
  block_.reset(static_cast<char*>(std::aligned_alloc(kDirectAlignment, kDirectBlockBytes)));
  if (!block_) {
    StopDirect();
    return;
  }
  direct_ = true;
}

void FileBytes::Write(const char* data, std::size_t size) {
  if (!direct_) {
    WriteThrough(data, size);
    return;
  }
  while (size > 0) {
    const std::size_t taken = std::min(size, kDirectBlockBytes - held_);
    std::memcpy(block_.get() + held_, data, taken);
    held_ += taken;
    data += taken;
    size -= taken;
    if (held_ == kDirectBlockBytes) WriteHeld(held_);
  }
}

void FileBytes::Finish() {
  if (!direct_) return;
  // The aligned part goes direct; the last few bytes, less than a block of the file system,
  // cannot, and go through the cache.
  WriteHeld(held_ - held_ % kDirectAlignment);
  const std::size_t rest = held_;
  StopDirect();
  WriteThrough(block_.get(), rest);
  held_ = 0;
}

// Writes the first `size` bytes held, a multiple of kDirectAlignment, and keeps the rest for
// the next block.
void FileBytes::WriteHeld(std::size_t size) {
  std::size_t done = 0;
  while (direct_ && done < size) {
    const ssize_t written = ::write(fd_, block_.get() + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EINVAL && done == 0) {
      // The file system takes no direct writes after all; nothing was written.
      StopDirect();
      break;
    }
    if (written <= 0) throw Failure(kStreamWriteError);
    done += static_cast<std::size_t>(written);
    // A short write leaves an offset that may not be aligned: the rest goes through the cache.
    if (done < size) StopDirect();
  }
  if (!direct_) {
    // Everything held after the refused or short write follows it through the cache, in order.
    WriteThrough(block_.get() + done, held_ - done);
    held_ = 0;
    return;
  }
  held_ -= size;
  std::memmove(block_.get(), block_.get() + size, held_);
}

void FileBytes::StopDirect() {
  direct_ = false;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_DIRECT);
}

void FileBytes::WriteThrough(const char* data, std::size_t size) {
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
