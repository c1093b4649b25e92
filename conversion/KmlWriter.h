#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/EncodingStage.h"
#include "conversion/OutputTarget.h"
#include "source/FileIdentity.h"

namespace merrowin {

// The stage of the KML file: UTF-16LE behind a byte-order mark.
std::unique_ptr<EncodingStage> Utf16LeStage(int fd);

// Writes the UTF-8 document as UTF-16LE with a byte-order mark, into the target as
// OutputTarget opens it. Fails with "Cannot create file \"%s\". %s" or "Stream write error".
void WriteKmlFile(std::string_view document, const std::string& outputPath);

// Writes a KML file while its document is still being built: pieces handed over are encoded
// and written on a second thread (on the caller's, when no thread can be had) while the next
// ones are built, so the document is never held whole. A regular file is replaced only at
// Commit; a FIFO or device receives the pieces as they come. A writer destroyed without
// Commit leaves the old file and no temporary.
class KmlFileWriter {
 public:
  // Opens the target as OutputTarget does, failing as it does; a FIFO waits here for its
  // reader. `encode` makes the stage the pieces go through.
  explicit KmlFileWriter(const std::string& outputPath,
                         const std::optional<FileIdentity>& workbook = std::nullopt,
                         const EncodingStageFactory& encode = Utf16LeStage);
  ~KmlFileWriter();
  KmlFileWriter(const KmlFileWriter&) = delete;
  KmlFileWriter& operator=(const KmlFileWriter&) = delete;

  // Hands over the next piece of the document, whole characters only. A write failure is
  // reported at Commit. Fails with std::logic_error after Commit.
  void Append(std::string piece);
  // Waits for the pieces to be written and puts the file in place; fails with the write or
  // creation failure. Fails with std::logic_error when called a second time.
  void Commit();

 private:
  struct Streaming;

  OutputTarget target_;
  std::unique_ptr<Streaming> streaming_;
  bool committed_ = false;
};

}  // namespace merrowin
