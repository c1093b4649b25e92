#pragma once

#include <memory>
#include <vector>
#include <string_view>

#include "conversion/EncodingStage.h"
#include "conversion/OutputForms.h"
#include "conversion/Utf8Output.h"

namespace merrowin {

// Writes a KMZ to a file descriptor with libgsf's zip writer: doc.kml first, deflated while
// its text comes, then the packed files, then the zip's directory. Memory stays small whatever
// the document's size. Fails with "Stream write error", or as FailIconFile says when an icon
// can no longer be read.
class KmzOutput final : public EncodingStage {
 public:
  // Starts the zip; nothing is written before the first text.
  KmzOutput(int fd, std::vector<PackedFile> files);
  ~KmzOutput() override;
  // Adds `text` to doc.kml.
  void Write(std::string_view text) override;
  // Ends doc.kml, packs the files and writes the directory.
  void Finish() override;

 private:
  struct Zip;  // libgsf's objects, kept out of this header

  std::unique_ptr<Zip> zip_;
  Utf8Output document_;
  std::vector<PackedFile> files_;
};

}  // namespace merrowin
