#pragma once

#include <string>

namespace merrowin {

// Makes SIGINT, SIGTERM and SIGHUP remove every temporary file still open before they end the
// process as they would have, and has a write beyond the file-size limit fail as a write
// (SIGXFSZ ignored) instead of ending it. A signal ignored when this is called stays ignored.
// Called once by each face at start-up.
void InstallTemporaryFileCleanup();

// A new file that is removed again unless kept: by the destructor, and by the signals above
// when they end the process first.
class TemporaryFile {
 public:
  // No file.
  TemporaryFile() = default;
  // Creates and opens a new file, mode 0600, named `pattern` with its trailing "XXXXXX"
  // made unique. Fails with std::system_error carrying errno.
  explicit TemporaryFile(std::string pattern);
  ~TemporaryFile();
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;

  // The descriptor, −1 once closed or for no file.
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the descriptor; false (errno set) when closing failed.
  bool Close();
  // The file has taken its place under another name: it is no longer removed.
  void Keep();

 private:
  void Release();

  int fd_ = -1;
  std::string path_;
  int slot_ = -1;  // where the signal handler finds the path; −1 when not registered
};

}  // namespace merrowin
