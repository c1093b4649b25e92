#include "conversion/KmlWriter.h"

#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "source/Failure.h"

namespace merrowin {
namespace {

// The system's description in English, whatever locale the window has set.
std::string ErrorDescription(int error) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strerror_l(error, cLocale);
}

[[noreturn]] void FailCreate(const std::string& path, int error) {
  throw Failure("Cannot create file \"" + AbsolutePath(path) + "\". " + ErrorDescription(error));
}

[[noreturn]] void FailWrite() { throw Failure("Stream write error"); }

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the file; a failed close is a failed write.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailWrite();
  }
  void Keep() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) FailWrite();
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

// Decodes UTF-8 and writes UTF-16LE in chunks; malformed input becomes U+FFFD, one per
// maximal invalid subsequence.
void WriteUtf16Le(int fd, std::string_view text) {
  constexpr std::size_t kChunkBytes = 2 * detail::kWriteChunkUnits;
  std::vector<char> buffer(kChunkBytes + 4);  // room for a surrogate pair past the mark
  std::size_t used = 0;
  std::size_t written = 2;     // the byte-order mark
  std::size_t handedOver = 0;  // bytes whose writeback has been started
  auto putUnit = [&](std::uint32_t unit) {
    buffer[used++] = static_cast<char>(unit & 0xFF);
    buffer[used++] = static_cast<char>(unit >> 8);
  };
  auto flushWhenFull = [&] {
    if (used >= kChunkBytes) {
      WriteAll(fd, buffer.data(), used);
      written += used;
      used = 0;
      if (written - handedOver >= kWritebackBytes) {
        StartWriteback(fd, handedOver, written - handedOver);
        handedOver = written;
      }
    }
  };

  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    // Markup is ASCII: copy runs of it without decoding, eight bytes at a time while the
    // word has no high bit set.
    while (size - i >= 8 && kChunkBytes - used >= 16) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
      for (std::size_t k = 0; k < 8; ++k) {
        buffer[used + 2 * k] = static_cast<char>(bytes[i + k]);
        buffer[used + 2 * k + 1] = 0;
      }
      i += 8;
      used += 16;
    }
    while (i < size && bytes[i] < 0x80 && used < kChunkBytes) {
      buffer[used++] = static_cast<char>(bytes[i++]);
      buffer[used++] = 0;
    }
    flushWhenFull();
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
      putUnit(0xD800 | (codePoint >> 10));
      putUnit(0xDC00 | (codePoint & 0x3FF));
    } else {
      putUnit(codePoint);
    }
    i = next;
    flushWhenFull();
  }
  if (used > 0) WriteAll(fd, buffer.data(), used);
}

void WriteDocument(int fd, std::string_view document) {
  static constexpr char kByteOrderMark[] = {'\xFF', '\xFE'};
  WriteAll(fd, kByteOrderMark, sizeof kByteOrderMark);
  WriteUtf16Le(fd, document);
}

// Follows a chain of symbolic links to the path that is really written, which may not exist.
std::string FollowLinks(const std::string& path) {
  std::filesystem::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) return current.string();
    const std::filesystem::path next(std::string(target, static_cast<std::size_t>(length)));
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();  // a loop: opening it reports ELOOP
}

void WriteInPlace(const std::string& path, const std::string& target, std::string_view document) {
  // Write-only, so a FIFO waits for its reader instead of taking the document and dropping it.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) FailCreate(path, errno);
  TemporaryFile file(fd, {});
  WriteDocument(fd, document);
  file.Close();
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

void WriteKmlFile(std::string_view document, const std::string& outputPath) {
  if (outputPath.empty()) FailCreate(outputPath, ENOENT);
  const std::string target = FollowLinks(outputPath);

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) FailCreate(outputPath, errno);
  if (exists && !S_ISREG(existing.st_mode)) {
    WriteInPlace(outputPath, target, document);  // FIFOs and devices cannot be replaced
    return;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) FailCreate(outputPath, errno);

  // A temporary beside the target, renamed over it once complete: a failure never costs the
  // user the file that was there.
  const std::filesystem::path targetPath(target);
  std::string temporaryName =
      (targetPath.parent_path() / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
  if (fd < 0) FailCreate(outputPath, errno);
  TemporaryFile file(fd, temporaryName);

  // mkostemp creates 0600: give the file the bits the old one had, or a new file's usual ones.
  ::fchmod(fd, exists ? existing.st_mode & 07777 : NewFileMode());
  WriteDocument(fd, document);
  if (::fsync(fd) != 0) FailWrite();
  file.Close();
  if (::rename(file.Path().c_str(), target.c_str()) != 0) FailCreate(outputPath, errno);
  file.Keep();
}

}  // namespace merrowin
