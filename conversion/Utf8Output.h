#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "conversion/EncodingStage.h"

namespace merrowin {

// Passes UTF-8 text on unchanged but for malformed sequences, which become U+FFFD (one per
// maximal invalid subpart), so every reader can decode the file. Valid runs go to the sink
// as they stand, without a copy.
class Utf8Output final : public EncodingStage {
 public:
  // Receives the checked bytes, in order.
  using Sink = std::function<void(const char* data, std::size_t size)>;

  explicit Utf8Output(Sink sink) : sink_(std::move(sink)) {}
  // Checks `text` and hands it to the sink.
  void Write(std::string_view text) override;
  // Nothing is held back.
  void Finish() override {}

 private:
  Sink sink_;
};

}  // namespace merrowin
