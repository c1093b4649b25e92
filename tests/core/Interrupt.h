#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace merrowin::testing {

// Sends `signal` to `child` in the middle of its conversion, while `temporaryPresent` holds:
// the child is stopped once it holds and signalled only if it still holds then, so the signal
// surely arrives mid-conversion. Returns the child's wait status, or none when it ended before
// it could be caught.
inline std::optional<int> InterruptMidConversion(pid_t child, int signal,
                                                 const std::function<bool()>& temporaryPresent) {
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (temporaryPresent()) {
      ::kill(child, SIGSTOP);
      if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) break;
      const bool underWay = temporaryPresent();
      if (underWay) ::kill(child, signal);
      ::kill(child, SIGCONT);
      ::waitpid(child, &status, 0);
      return underWay ? std::optional(status) : std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::nullopt;
}

}  // namespace merrowin::testing
