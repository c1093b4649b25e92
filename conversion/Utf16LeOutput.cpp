#include "conversion/Utf16LeOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "source/Failure.h"

namespace merrowin {
namespace {

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw Failure(kStreamWriteError);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Written bytes handed to the disk at a time while the rest is still being converted.
constexpr std::size_t kWritebackBytes = std::size_t{8} << 20;

// Has the system start putting `size` bytes at `offset` on disk now, so the flush at the end
// mostly finds them there instead of waiting for all of them. Only a hint: files it does not
// apply to (pipes, devices) and systems without it lose nothing.
void StartWriteback(int fd, std::size_t offset, std::size_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(size),
                    SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)offset, (void)size;
#endif
}

}  // namespace

Utf16LeOutput::Utf16LeOutput(int fd) : fd_(fd), buffer_(kChunkBytes + 4) {
  buffer_[used_++] = '\xFF';
  buffer_[used_++] = '\xFE';
}

void Utf16LeOutput::Finish() {
  if (used_ > 0) WriteAll(fd_, buffer_.data(), used_);
  used_ = 0;
}

void Utf16LeOutput::FlushWhenFull() {
  if (used_ < kChunkBytes) return;
  WriteAll(fd_, buffer_.data(), used_);
  written_ += used_;
  used_ = 0;
  if (written_ - handedOver_ >= kWritebackBytes) {
    StartWriteback(fd_, handedOver_, written_ - handedOver_);
    handedOver_ = written_;
  }
}

// Malformed input becomes U+FFFD, one per maximal invalid subsequence.
void Utf16LeOutput::Write(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    // Markup is ASCII: copy runs of it without decoding, eight bytes at a time while the
    // word has no high bit set.
    while (size - i >= 8 && kChunkBytes - used_ >= 16) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
      for (std::size_t k = 0; k < 8; ++k) {
        buffer_[used_ + 2 * k] = static_cast<char>(bytes[i + k]);
        buffer_[used_ + 2 * k + 1] = 0;
      }
      i += 8;
      used_ += 16;
    }
    while (i < size && bytes[i] < 0x80 && used_ < kChunkBytes) {
      buffer_[used_++] = static_cast<char>(bytes[i++]);
      buffer_[used_++] = 0;
    }
    FlushWhenFull();
    if (i >= size || bytes[i] < 0x80) continue;

    const unsigned char lead = bytes[i];
    int length = 0;
    std::uint32_t codePoint = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, codePoint = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, codePoint = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    std::size_t next = i + 1;
    bool valid = length > 0;
    for (int k = 1; valid && k < length; ++k, ++next) {
      const unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
      if (next >= size || bytes[next] < min || bytes[next] > max) {
        valid = false;
        break;
      }
      codePoint = (codePoint << 6) | (bytes[next] & 0x3F);
    }
    if (!valid) codePoint = 0xFFFD;
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      PutUnit(0xD800 | (codePoint >> 10));
      PutUnit(0xDC00 | (codePoint & 0x3FF));
    } else {
      PutUnit(codePoint);
    }
    i = next;
    FlushWhenFull();
  }
}

}  // namespace merrowin
