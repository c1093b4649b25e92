#include "conversion/OutputTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "conversion/Utf16LeOutput.h"
#include "source/Failure.h"
#include "source/SystemError.h"

namespace merrowin {
namespace {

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

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

[[noreturn]] void FailCreate(const std::string& path, int error) {
  throw Failure(FailureKind::CannotCreateFile, {AbsolutePath(path), SystemErrorText(error)});
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

OutputTarget::OutputTarget(const std::string& outputPath,
                           const std::optional<FileIdentity>& workbook)
    : typedPath_(outputPath), path_(outputPath) {
  if (outputPath.empty()) FailCreate(outputPath, ENOENT);
  // stat follows every link, the kernel's own such as /dev/stdout too, and a hard link is the
  // same inode: either way the file found is the one that would be replaced.
  struct stat info = {};
  const bool exists = ::stat(outputPath.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) FailCreate(outputPath, errno);
  if (exists && workbook &&
      FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                   static_cast<std::uint64_t>(info.st_ino)} == *workbook) {
    throw Failure(FailureKind::OutputIsWorkbook, {AbsolutePath(outputPath)});
  }
  replace_ = !exists || S_ISREG(info.st_mode);
  if (!replace_) {
    // A FIFO or device, written through the path as typed. Write-only, so a FIFO waits for its
    // reader instead of taking the document and dropping it.
    inPlaceFd_ = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (inPlaceFd_ < 0) FailCreate(outputPath, errno);
    return;
  }
  // A file is replaced where the links end, so the links stay.
  path_ = FollowLinks(outputPath);
  if (exists && ::access(path_.c_str(), W_OK) != 0) FailCreate(outputPath, errno);
  const std::filesystem::path target(path_);
  try {
    file_ = TemporaryFile(
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string());
  } catch (const std::system_error& error) {
    FailCreate(outputPath, error.code().value());
  }
  // A temporary is made 0600: give it the bits the old file had, or a new file's usual ones.
  ::fchmod(file_.Fd(), exists ? info.st_mode & 07777 : NewFileMode());
}

OutputTarget::~OutputTarget() {
  if (inPlaceFd_ >= 0) ::close(inPlaceFd_);
}

void OutputTarget::Commit() {
  if (!replace_) {
    if (::close(std::exchange(inPlaceFd_, -1)) != 0) throw Failure(FailureKind::StreamWriteError);
    return;
  }
  if (::fsync(file_.Fd()) != 0 || !file_.Close()) throw Failure(FailureKind::StreamWriteError);
  if (::rename(file_.Path().c_str(), path_.c_str()) != 0) FailCreate(typedPath_, errno);
  file_.Keep();
}

}  // namespace merrowin
