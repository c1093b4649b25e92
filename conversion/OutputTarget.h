#pragma once

#include <optional>
#include <string>

#include "conversion/TemporaryFiles.h"
#include "source/FileIdentity.h"

namespace merrowin {

// The file a conversion writes, open for writing. A regular file, or a path where none exists
// yet, is written into a temporary beside it that takes its place at Commit, so a failure
// never costs the user the file that was there; a FIFO or a device is written where it is.
// A target dropped before Commit removes its temporary and leaves the old file as it was.
class OutputTarget {
 public:
  // Resolves `outputPath` (links followed) and opens what is written. Fails with
  // "Cannot create file \"%s\". %s", the path made absolute; also when the path names
  // `workbook`, the file the records were read from.
  OutputTarget(const std::string& outputPath, const std::optional<FileIdentity>& workbook);
  ~OutputTarget();
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;

  // The descriptor to write to.
  int Fd() const { return replace_ ? file_.Fd() : inPlaceFd_; }
  // Puts what was written in place: a temporary is flushed to disk and renamed over the
  // target. Fails with "Stream write error" or the creation failure.
  void Commit();

 private:
  std::string typedPath_;  // for messages
  std::string path_;       // links followed: the file really replaced
  bool replace_ = false;   // false: a FIFO or device written in place
  TemporaryFile file_;     // what replaces the target
  int inPlaceFd_ = -1;     // the FIFO or device
};

// The path made absolute lexically ("." and ".." resolved, the disk not consulted).
std::string AbsolutePath(const std::string& path);

// The message of a target that cannot be created, for the system error `error`.
[[noreturn]] void FailCreate(const std::string& path, int error);

}  // namespace merrowin
