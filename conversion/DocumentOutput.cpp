/*
 * Picks the output that turns a writer's UTF-8 text into the chosen form's bytes on one
 * descriptor.
 */
#include "conversion/DocumentOutput.h"

#include "conversion/FileBytes.h"
#include "conversion/KmzOutput.h"
#include "conversion/Utf16LeOutput.h"
#include "conversion/Utf8Output.h"

namespace merrowin {

std::unique_ptr<DocumentOutput> MakeDocumentOutput(int fd, const OutputForm& form) {
  switch (form.form) {
    case KmlForm::Classic:
      // The return after the switch also catches values outside the enumerators.
      break;
    case KmlForm::Standard:
      // The closure owns the FileBytes, which must outlive this call.
      return std::make_unique<Utf8Output>(
          [file = FileBytes(fd)](const char* data, std::size_t size) mutable {
            file.Write(data, size);
          });
    case KmlForm::Kmz:
      return std::make_unique<KmzOutput>(fd, form.packedIcon);
  }
  return std::make_unique<Utf16LeOutput>(fd);
}

}  // namespace merrowin
