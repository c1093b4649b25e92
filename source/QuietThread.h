#pragma once

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace merrowin {

// Starts a thread born with every signal blocked, so a signal goes to a thread that reads or
// writes: one taken by a helper thread while the caller holds signals back (to register a
// temporary file, say) would end the process with the file unregistered and left behind.
// Throws std::system_error when no thread can be had.
template <typename Function>
std::thread StartQuietThread(Function&& function) {
  sigset_t all, previous;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  struct Restore {
    sigset_t mask;
    ~Restore() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{previous};
  return std::thread(std::forward<Function>(function));
}

}  // namespace merrowin
