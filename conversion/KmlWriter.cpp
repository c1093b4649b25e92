#include "conversion/KmlWriter.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "conversion/FileBytes.h"
#include "source/Failure.h"
#include "source/SystemError.h"

namespace merrowin {
namespace {

[[noreturn]] void FailCreate(const std::string& path, int error) {
  throw Failure("Cannot create file \"" + AbsolutePath(path) + "\". " + SystemErrorText(error));
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(TemporaryFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
    other.path_.clear();
  }
  TemporaryFile& operator=(TemporaryFile&&) = delete;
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
    if (::close(fd) != 0) throw Failure(kStreamWriteError);
  }
  void Keep() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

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

// The file a conversion writes: the path as typed (for messages) and the file behind it.
struct Target {
  std::string typedPath;
  std::string path;  // links followed
  bool exists = false;
  struct stat info {};
};

Target ResolveTarget(const std::string& outputPath) {
  if (outputPath.empty()) FailCreate(outputPath, ENOENT);
  // stat follows every link, the kernel's own such as /dev/stdout too; a FIFO or device found
  // that way is written through the path as typed.
  Target target{outputPath, outputPath};
  target.exists = ::stat(outputPath.c_str(), &target.info) == 0;
  if (!target.exists && errno != ENOENT) FailCreate(outputPath, errno);
  if (target.exists && !S_ISREG(target.info.st_mode)) return target;
  // A file to replace is replaced where the links end, so the links stay.
  target.path = FollowLinks(outputPath);
  return target;
}

// FIFOs and devices cannot be replaced; they are written where they are.
bool Replaceable(const Target& target) { return !target.exists || S_ISREG(target.info.st_mode); }

TemporaryFile OpenInPlace(const Target& target) {
  // Write-only, so a FIFO waits for its reader instead of taking the document and dropping it.
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) FailCreate(target.typedPath, errno);
  return TemporaryFile(fd, {});
}

// A temporary beside the target, renamed over it once complete: a failure never costs the
// user the file that was there.
TemporaryFile CreateReplacement(const Target& target) {
  if (target.exists && ::access(target.path.c_str(), W_OK) != 0)
    FailCreate(target.typedPath, errno);
  const std::filesystem::path targetPath(target.path);
  std::string temporaryName =
      (targetPath.parent_path() / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
  if (fd < 0) FailCreate(target.typedPath, errno);
  TemporaryFile file(fd, temporaryName);
  // mkostemp creates 0600: give the file the bits the old one had, or a new file's usual ones.
  ::fchmod(fd, target.exists ? target.info.st_mode & 07777 : NewFileMode());
  return file;
}

void CommitReplacement(TemporaryFile& file, const Target& target) {
  if (::fsync(file.Fd()) != 0) throw Failure(kStreamWriteError);
  file.Close();
  if (::rename(file.Path().c_str(), target.path.c_str()) != 0) FailCreate(target.typedPath, errno);
  file.Keep();
}

void WritePieces(std::span<const std::string_view> pieces, const std::string& outputPath,
                 const OutputForm& form) {
  const Target target = ResolveTarget(outputPath);
  const bool replace = Replaceable(target);
  TemporaryFile file = replace ? CreateReplacement(target) : OpenInPlace(target);
  const std::unique_ptr<DocumentOutput> output = MakeDocumentOutput(file.Fd(), form);
  for (std::string_view piece : pieces) output->Write(piece);
  output->Finish();
  if (replace) {
    CommitReplacement(file, target);
  } else {
    file.Close();
  }
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

void WriteKmlFile(std::string_view document, const std::string& outputPath,
                  const OutputForm& form) {
  WritePieces(std::span(&document, 1), outputPath, form);
}

// The second thread's side of a KmlFileWriter: a short queue of pieces and the file they go to.
struct KmlFileWriter::Streaming {
  // Pieces waiting at most; each is about a megabyte, so memory stays small.
  static constexpr std::size_t kQueuedPieces = 4;

  Streaming(Target target, TemporaryFile file, OutputForm form)
      : target(std::move(target)), file(std::move(file)), form(std::move(form)) {}

  void Run() {
    // Made here, so that a KMZ also compresses on this thread.
    std::unique_ptr<DocumentOutput> output;
    Guarded([&] { output = MakeDocumentOutput(file.Fd(), form); });
    for (;;) {
      std::string piece;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !queue.empty() || closed; });
        if (queue.empty()) break;
        piece = std::move(queue.front());
        queue.pop_front();
      }
      changed.notify_all();
      // After a failure the rest is only taken off the queue, so the builder never waits.
      if (!failure) Guarded([&] { output->Write(piece); });
    }
    if (!failure && !abandoned) Guarded([&] { output->Finish(); });
  }

  template <class Work>
  void Guarded(Work work) {
    try {
      work();
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }

  Target target;
  TemporaryFile file;
  OutputForm form;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> queue;
  bool closed = false;
  bool abandoned = false;
  std::optional<std::string> failure;  // written by the thread, read after it has ended
};

KmlFileWriter::KmlFileWriter(std::string outputPath, OutputForm form)
    : outputPath_(std::move(outputPath)), form_(std::move(form)) {
  try {
    Target target = ResolveTarget(outputPath_);
    if (!Replaceable(target)) return;  // a FIFO or device is opened only for the whole text
    TemporaryFile file = CreateReplacement(target);
    streaming_ = std::make_unique<Streaming>(std::move(target), std::move(file), form_);
    streaming_->thread = std::thread(&Streaming::Run, streaming_.get());
  } catch (const Failure&) {
    // Commit tries again and reports it, after any failure of the document itself.
  } catch (const std::system_error&) {
    streaming_.reset();  // no second thread to be had: the pieces wait for Commit instead
  }
}

KmlFileWriter::~KmlFileWriter() {
  if (!streaming_ || !streaming_->thread.joinable()) return;
  {
    std::lock_guard lock(streaming_->mutex);
    streaming_->closed = streaming_->abandoned = true;
    streaming_->queue.clear();
  }
  streaming_->changed.notify_all();
  streaming_->thread.join();
}

void KmlFileWriter::Append(std::string piece) {
  if (!streaming_) {
    kept_.push_back(std::move(piece));
    return;
  }
  {
    std::unique_lock lock(streaming_->mutex);
    streaming_->changed.wait(lock,
                             [&] { return streaming_->queue.size() < Streaming::kQueuedPieces; });
    streaming_->queue.push_back(std::move(piece));
  }
  streaming_->changed.notify_all();
}

void KmlFileWriter::Commit() {
  if (!streaming_) {
    const std::vector<std::string_view> pieces(kept_.begin(), kept_.end());
    WritePieces(pieces, outputPath_, form_);
    return;
  }
  {
    std::lock_guard lock(streaming_->mutex);
    streaming_->closed = true;
  }
  streaming_->changed.notify_all();
  streaming_->thread.join();
  if (streaming_->failure) throw Failure(*streaming_->failure);
  CommitReplacement(streaming_->file, streaming_->target);
}

}  // namespace merrowin
