#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "source/Progress.h"

namespace merrowin {

// How long work runs before its progress is shown: shorter work passes without a flicker.
inline constexpr std::chrono::milliseconds kProgressDelay{500};

// Progress as one line on a terminal that rewrites itself: "LABEL NN%". Written only when
// `fd` is a terminal and the work has run for `delay`; a pipe or file (or fd -1) never gets
// a byte.
class TerminalProgress : public Progress {
 public:
  TerminalProgress(int fd, std::string label, std::chrono::milliseconds delay = kProgressDelay);
  // Erases the line, if one was written, so that what follows starts a clean line.
  ~TerminalProgress() override;
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void Report(std::uint64_t done, std::uint64_t total) override;

 private:
  void Write(const std::string& text) const;

  int fd_;
  bool terminal_;
  std::string label_;
  std::chrono::steady_clock::time_point showFrom_;
  int shownPercent_ = -1;  // none yet
};

}  // namespace merrowin
