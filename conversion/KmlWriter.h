#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/DocumentOutput.h"

namespace merrowin {

// Writes the UTF-8 document in the bytes of `form` (by default the classic form's UTF-16LE
// with a byte-order mark). A regular file is replaced
// atomically (a temporary beside it, flushed, renamed over it), so a failure leaves the old
// file as it was; other targets are truncated and written. Fails with
// "Cannot create file \"%s\". %s" or "Stream write error".
void WriteKmlFile(std::string_view document, const std::string& outputPath,
                  const OutputForm& form = {});

// Writes a KML file while its document is still being built, as WriteKmlFile would write the
// whole: pieces handed over are converted and written on a second thread into a temporary file
// beside the target, which takes the target's place at Commit. Nothing of it can be seen before
// Commit: where no temporary can be made, or the target is a FIFO or a device, the pieces are
// kept and written at Commit, which then fails as WriteKmlFile would. A writer destroyed
// without Commit leaves no trace.
class KmlFileWriter {
 public:
  // Prepares the target; never fails here.
  explicit KmlFileWriter(std::string outputPath, OutputForm form = {});
  ~KmlFileWriter();
  KmlFileWriter(const KmlFileWriter&) = delete;
  KmlFileWriter& operator=(const KmlFileWriter&) = delete;

  // Hands over the next piece of the document; every piece starts with markup.
  void Append(std::string piece);
  // Waits for the pieces to be written and puts the file in place; fails like WriteKmlFile.
  void Commit();

 private:
  struct Streaming;

  std::string outputPath_;
  OutputForm form_;
  std::unique_ptr<Streaming> streaming_;  // null: the pieces wait in kept_ for Commit
  std::vector<std::string> kept_;
};

// The path made absolute lexically ("." and ".." resolved, the disk not consulted).
std::string AbsolutePath(const std::string& path);

}  // namespace merrowin
