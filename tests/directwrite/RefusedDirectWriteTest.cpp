// Some file systems (network shares, FUSE) take O_DIRECT but refuse or cut short a direct write.
// This program's own write() stands in for the C library's, so that the tests can make a direct
// write do what such a file system does; every other write goes to the system as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "../core/TempDir.h"
#include "../core/WrittenInPieces.h"
#include "conversion/FileBytes.h"
#include "source/Failure.h"

namespace {

enum class Fault { None, Refused, CutShort, Failed };

std::atomic<Fault> fault{Fault::None};
std::atomic<int> directWrites{0};

ssize_t SystemWrite(int fd, const void* data, std::size_t size) {
  return static_cast<ssize_t>(::syscall(SYS_write, fd, data, size));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, std::size_t size) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_DIRECT) == 0) return SystemWrite(fd, data, size);
  ++directWrites;
  switch (fault.load()) {
    case Fault::None:
      return SystemWrite(fd, data, size);
    case Fault::Refused:
      errno = EINVAL;
      return -1;
    case Fault::CutShort: {
      // Less than asked for, and not a whole number of blocks, as the cache writes it.
      ::fcntl(fd, F_SETFL, flags & ~O_DIRECT);
      const ssize_t written = SystemWrite(fd, data, size / 2 + 1);
      ::fcntl(fd, F_SETFL, flags);
      return written;
    }
    case Fault::Failed:
      errno = EIO;
      return -1;
  }
  return -1;
}

namespace merrowin {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteInPieces;

TEST(RefusedDirectWrite, EveryByteStillArrivesInOrder) {
  struct Row {
    const char* name;
    Fault fault;
  };
  const Row rows[] = {
      {"taken", Fault::None},
      {"refused before any byte", Fault::Refused},
      {"cut short", Fault::CutShort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const int fd = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    fault = row.fault;
    directWrites = 0;
    std::string written;
    {
      FileBytes file(fd, 4096);
      written = WriteInPieces(file, 3 * FileBytes::kDirectBlockBytes + 5000);
    }
    ::close(fd);
    fault = Fault::None;
    if (directWrites == 0) GTEST_SKIP() << "the file system here takes no direct writes";
    EXPECT_TRUE(ReadFileBytes(dir / "out") == written);  // megabytes: compared, not printed
  }
}

TEST(RefusedDirectWrite, FailureIsAWriteError) {
  TempDir dir;
  const int fd = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  fault = Fault::Failed;
  directWrites = 0;
  std::string message;
  try {
    FileBytes file(fd, 4096);
    WriteInPieces(file, 3 * FileBytes::kDirectBlockBytes);
  } catch (const Failure& failure) {
    message = failure.what();
  }
  ::close(fd);
  fault = Fault::None;
  if (directWrites == 0) GTEST_SKIP() << "the file system here takes no direct writes";
  EXPECT_EQ(message, kStreamWriteError);
}

}  // namespace
}  // namespace merrowin
