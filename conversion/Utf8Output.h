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

  // Called once every byte has gone to the sink, so that it can complete what it holds.
  using Finisher = std::function<void()>;

  explicit Utf8Output(Sink sink, Finisher finish = {})
      : sink_(std::move(sink)), finish_(std::move(finish)) {}
  // Checks `text` and hands it to the sink.
  void Write(std::string_view text) override;
  // Nothing is held back here; the sink completes.
  void Finish() override {
    if (finish_) finish_();
  }

 private:
  Sink sink_;
  Finisher finish_;
};

}  // namespace merrowin
