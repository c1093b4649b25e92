#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/KmlForm.h"

namespace merrowin {

// Where a writer puts the document's UTF-8 text, converted to the bytes of its form.
class DocumentOutput {
 public:
  virtual ~DocumentOutput() = default;
  // Converts and writes `text`, which holds whole characters; malformed UTF-8 becomes U+FFFD.
  virtual void Write(std::string_view text) = 0;
  // Writes what is still held back; the file is complete afterwards.
  virtual void Finish() = 0;
};

// A file packed into a KMZ beside its document.
struct PackedFile {
  std::string path;       // where it is read from
  std::string entryName;  // its name in the zip's files/ folder
};

// What a writer makes of the document's text.
struct OutputForm {
  KmlForm form = KmlForm::Classic;
  std::optional<PackedFile> packedIcon;  // Kmz only
};

// The output of `form` writing to `fd`: UTF-16LE for the classic form, UTF-8 for the
// standard, a zip for the KMZ.
std::unique_ptr<DocumentOutput> MakeDocumentOutput(int fd, const OutputForm& form);

}  // namespace merrowin
