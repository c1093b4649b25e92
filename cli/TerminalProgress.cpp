#include "cli/TerminalProgress.h"

#include <unistd.h>

#include <cerrno>

namespace merrowin {
namespace {

// Back to the line's start and clear it: the terminal counts the columns, however wide the
// label's characters are.
const std::string kEraseLine = "\r\x1b[K";

}  // namespace

TerminalProgress::TerminalProgress(int fd, std::string label, std::chrono::milliseconds delay)
    : fd_(fd),
      terminal_(::isatty(fd) == 1),
      label_(std::move(label)),
      showFrom_(std::chrono::steady_clock::now() + delay) {}

TerminalProgress::~TerminalProgress() {
  if (shownPercent_ >= 0) Write(kEraseLine);
}

void TerminalProgress::Report(std::uint64_t done, std::uint64_t total) {
  if (!terminal_ || std::chrono::steady_clock::now() < showFrom_) return;
  // A line only when the figure changes: at most a hundred writes however often we are told.
  const int percent =
      total == 0 || done >= total
          ? 100
          : static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total));
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  Write(kEraseLine + label_ + " " + std::to_string(percent) + "%");
}

void TerminalProgress::Write(const std::string& text) const {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal gone away is no reason to fail the conversion
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace merrowin
