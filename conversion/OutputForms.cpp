/*
 * Turns a form into a factory that builds its encoding stage only once a file descriptor is given.
 */
#include "conversion/OutputForms.h"

#include <memory>

#include "conversion/FileBytes.h"
#include "conversion/KmzOutput.h"
#include "conversion/Utf16LeOutput.h"
#include "conversion/Utf8Output.h"

namespace merrowin {

EncodingStageFactory StageOf(KmlForm form, std::vector<PackedFile> packed) {
  switch (form) {
    case KmlForm::Classic:
      break;
    case KmlForm::Standard:
      return [](int fd) -> std::unique_ptr<EncodingStage> {
        // Both callbacks share this object, so it lives until the last of them is gone.
        auto file = std::make_shared<FileBytes>(fd);
        return std::make_unique<Utf8Output>(
            [file](const char* data, std::size_t size) { file->Write(data, size); },
            [file] { file->Finish(); });
      };
    case KmlForm::Kmz:
      // Captured by copy, so the factory stays usable after StageOf returns.
      return [packed](int fd) -> std::unique_ptr<EncodingStage> {
        return std::make_unique<KmzOutput>(fd, packed);
      };
  }
  return
      [](int fd) -> std::unique_ptr<EncodingStage> { return std::make_unique<Utf16LeOutput>(fd); };
}

}  // namespace merrowin
