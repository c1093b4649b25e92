#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace merrowin {

// The last stage before the file: turns the UTF-8 document, handed over in pieces of whole
// characters, into the bytes of one output form and writes them. Write failures throw.
class EncodingStage {
 public:
  virtual ~EncodingStage() = default;
  // Encodes and writes the next piece.
  virtual void Write(std::string_view text) = 0;
  // Writes whatever the stage still holds; the file is complete afterwards.
  virtual void Finish() = 0;
};

// Makes the stage that writes to the open descriptor `fd`.
using EncodingStageFactory = std::function<std::unique_ptr<EncodingStage>(int fd)>;

}  // namespace merrowin
