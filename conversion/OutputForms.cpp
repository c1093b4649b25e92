#include "conversion/OutputForms.h"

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
        return std::make_unique<Utf8Output>(
            [file = FileBytes(fd)](const char* data, std::size_t size) mutable {
              file.Write(data, size);
            });
      };
    case KmlForm::Kmz:
      return [packed](int fd) -> std::unique_ptr<EncodingStage> {
        return std::make_unique<KmzOutput>(fd, packed);
      };
  }
  return
      [](int fd) -> std::unique_ptr<EncodingStage> { return std::make_unique<Utf16LeOutput>(fd); };
}

}  // namespace merrowin
