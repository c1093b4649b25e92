#include "conversion/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "source/Failure.h"
#include "source/QuietThread.h"

namespace merrowin {

FileBytes::FileBytes(int fd, std::uint64_t writebackRange)
    : fd_(fd), writeback_(fd, writebackRange) {
  StartDirect();
}

FileBytes::~FileBytes() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void FileBytes::StartDirect() {
  struct stat info = {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
  // Direct writes must start on an aligned offset; a file written from elsewhere first keeps
  // the cache.
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || static_cast<std::size_t>(at) % kDirectAlignment != 0) return;
  for (Block& block : blocks_) {
    block.reset(static_cast<char*>(std::aligned_alloc(kDirectAlignment, kDirectBlockBytes)));
    if (!block) return;
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_DIRECT) != 0) return;
  try {
    writer_ = StartQuietThread([this] { WriteBlocks(); });
  } catch (const std::system_error&) {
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
    std::memcpy(blocks_[filling_].get() + held_, data, taken);
    held_ += taken;
    data += taken;
    size -= taken;
    if (held_ == kDirectBlockBytes) {
      HandOver(held_);
      // The system refused direct writes: the rest follows through the cache.
      if (!direct_) {
        WriteThrough(data, size);
        return;
      }
    }
  }
}

void FileBytes::Finish() {
  if (!direct_) return;
  // The aligned part goes direct; the last few bytes, less than a block of the file system,
  // cannot, and go through the cache.
  const std::size_t tail = held_ % kDirectAlignment;
  if (held_ > tail) HandOver(held_ - tail);
  Settle();
  if (direct_) StopDirect();
  WriteThrough(blocks_[filling_].get(), held_);
  held_ = 0;
}

// Gives the first `size` bytes of the block being filled to the writing thread, once the
// block before is written, and fills the other block meanwhile; the bytes after `size` move
// to its start.
void FileBytes::HandOver(std::size_t size) {
  Settle();
  if (!direct_) {
    WriteThrough(blocks_[filling_].get(), held_);
    held_ = 0;
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_ = {blocks_[filling_].get(), size, 0, 0, false};
  }
  changed_.notify_all();
  const std::size_t rest = held_ - size;
  filling_ = 1 - filling_;
  std::memcpy(blocks_[filling_].get(), blocks_[1 - filling_].get() + size, rest);
  held_ = rest;
}

// Waits for the block on its way; what it could not write directly goes through the cache,
// and so does everything after it.
void FileBytes::Settle() {
  Pending settled;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending_.done; });
    settled = std::exchange(pending_, Pending{});
  }
  if (settled.error != 0 && !(settled.error == EINVAL && settled.written == 0)) {
    throw Failure(FailureKind::StreamWriteError);
  }
  if (settled.written == settled.size) return;
  // Refused (EINVAL before any byte) or cut short at an offset that may not be aligned.
  StopDirect();
  WriteThrough(settled.data + settled.written, settled.size - settled.written);
}

void FileBytes::WriteBlocks() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !pending_.done; });
    if (stopping_) return;
    Pending block = pending_;
    lock.unlock();
    while (block.written < block.size) {
      const ssize_t written = ::write(fd_, block.data + block.written, block.size - block.written);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        block.error = written < 0 ? errno : EIO;
        break;
      }
      block.written += static_cast<std::size_t>(written);
      // A short write leaves an offset that may not be aligned: the caller writes the rest.
      if (block.written < block.size) break;
    }
    lock.lock();
    block.done = true;
    pending_ = block;
    changed_.notify_all();
  }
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
    if (written <= 0) throw Failure(FailureKind::StreamWriteError);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  writeback_.Written(total);
}

}  // namespace merrowin
