#include "conversion/TemporaryFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace merrowin {
namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The signal handler may read only what is complete: a slot's path is written while it is
// Claimed and read only once it is Registered.
enum SlotState : int { kFree, kClaimed, kRegistered };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// More temporaries than a process has open at once (one per conversion); one beyond them
// goes unregistered and is removed only by its destructor.
std::array<Slot, 16> slots;
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

int Register(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kClaimed)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(kRegistered, std::memory_order_release);
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) slots[slot].state.store(kFree, std::memory_order_release);
}

// Only async-signal-safe calls from here on.
extern "C" void RemoveTemporariesAndEnd(int signal) {
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) == kRegistered) ::unlink(slot.path);
  }
  // Ended by the signal itself, so the parent sees what ended it (a shell: 128 + signal).
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);  // delivered as the handler returns
}

// Holds the cleaned signals back while a file is created and registered, so that none can
// end the process with a file that the handler does not know yet.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    sigset_t held;
    ::sigemptyset(&held);
    for (int signal : kCleanedSignals) ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

void InstallTemporaryFileCleanup() {
  struct sigaction cleanup {};
  cleanup.sa_handler = RemoveTemporariesAndEnd;
  ::sigfillset(&cleanup.sa_mask);
  for (int signal : kCleanedSignals) {
    struct sigaction previous {};
    ::sigaction(signal, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) ::sigaction(signal, &cleanup, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

TemporaryFile::TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
  const SignalsHeldBack held;
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category());
  slot_ = Register(path_);
}

TemporaryFile::~TemporaryFile() { Release(); }

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::exchange(other.path_, {})),
      slot_(std::exchange(other.slot_, -1)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::exchange(other.path_, {});
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

bool TemporaryFile::Close() { return ::close(std::exchange(fd_, -1)) == 0; }

void TemporaryFile::Keep() {
  Unregister(std::exchange(slot_, -1));
  path_.clear();
}

void TemporaryFile::Release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  // Removed before it is unregistered: a signal in between finds a name already gone.
  if (!path_.empty()) ::unlink(path_.c_str());
  Unregister(std::exchange(slot_, -1));
  path_.clear();
}

}  // namespace merrowin
