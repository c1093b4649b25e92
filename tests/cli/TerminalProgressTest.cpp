/*
 * Compares, byte for byte, what TerminalProgress writes to a terminal and to a pipe. OpenChannel
 * makes a connected pair of descriptors, the progress writes to one end, and Drain collects from
 * the other what has arrived. The Channel owns both descriptors and closes them at the end of each
 * row.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "cli/TerminalProgress.h"

namespace merrowin {
namespace {

// Both ends of a terminal or of a pipe: what the progress writes to one comes out of the other.
struct Channel {
  int reading = -1;
  int writing = -1;
  Channel() = default;
  // A copy would close the same two descriptors a second time.
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel() {
    ::close(reading);
    ::close(writing);
  }
  // Relies on the reading end being non-blocking: once nothing is left, read returns -1 instead of
  // waiting, and the loop ends. Call it only after the writing is done.
  std::string Drain() const {
    std::string bytes;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(reading, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    return bytes;
  }
};

// Opens `channel` as a terminal (raw, so bytes pass unchanged) or as a pipe.
bool OpenChannel(bool terminal, Channel& channel) {
  int fds[2] = {-1, -1};
  if (terminal) {
    termios raw{};
    ::cfmakeraw(&raw);
    // openpty fills in the master first and the slave second, matching the order of pipe, so the
    // progress always writes to the second descriptor, which here is a terminal.
    if (::openpty(&fds[0], &fds[1], nullptr, &raw, nullptr) != 0) return false;
  } else if (::pipe(fds) != 0) {
    return false;
  }
  channel.reading = fds[0];
  channel.writing = fds[1];
  return ::fcntl(channel.reading, F_SETFL, O_NONBLOCK) == 0;
}

TEST(TerminalProgress, WritesALineOnlyToATerminalAndOnlyLate) {
  using namespace std::chrono_literals;
  using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
  // Returns to the start of the line and clears it up to its end, so each figure replaces the one
  // before.
  const std::string erase = "\r\x1b[K";
  // A figure is rounded down and written only when it changes: 1 of 200 is still 0% and adds
  // nothing, 2 of 200 is 1%. A total of 0 counts as 100%, without a division by zero.
  struct Row {
    const char* name;
    bool terminal;
    std::chrono::milliseconds delay;
    Reports reports;
    std::string expected;
  } rows[] = {
      {"pipe", false, 0ms, {{0, 10}, {5, 10}, {10, 10}}, ""},
      {"terminal, a line per new figure, erased at the end",
       true,
       0ms,
       {{0, 200}, {1, 200}, {2, 200}, {100, 200}, {200, 200}},
       erase + "reading 0%" + erase + "reading 1%" + erase + "reading 50%" + erase +
           "reading 100%" + erase},
      {"terminal, work shorter than the delay", true, 3600s, {{0, 10}, {10, 10}}, ""},
      {"terminal, nothing to do", true, 0ms, {{0, 0}}, erase + "reading 100%" + erase},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Channel channel;
    ASSERT_TRUE(OpenChannel(row.terminal, channel));
    {
      // The inner block destroys the progress before Drain is called, so whatever its destructor
      // writes is compared as well.
      TerminalProgress progress(channel.writing, "reading", row.delay);
      for (const auto& [done, total] : row.reports) progress.Report(done, total);
    }
    EXPECT_EQ(channel.Drain(), row.expected);
  }
}

}  // namespace
}  // namespace merrowin
