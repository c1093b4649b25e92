/*
 * Checks that an interrupted or failed KML write removes its temporary and leaves the old output
 * as it was. Signal handling and resource limits belong to a whole process, so the work runs in
 * forked children. The parent waits, reads from the status how the child ended, and then looks at
 * the folder both of them see.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "TempDir.h"
#include "conversion/KmlWriter.h"
#include "conversion/TemporaryFiles.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Runs `work` in a child process as a face runs a conversion (the cleanup installed) and
// returns its wait status.
int InChild(const std::function<void()>& work) {
  // The child gets a copy of the caller's objects, including its TempDir. Leaving through _exit
  // skips their destructors, so the folder survives for the parent's checks.
  const pid_t child = ::fork();
  if (child == 0) {
    InstallTemporaryFileCleanup();
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(TemporaryFileCleanup, TerminatingSignalsRemoveTheTemporaryAndEndTheProcess) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    TempDir dir;
    WriteFileBytes(dir / "out.kml", "old");
    const int status = InChild([&] {
      KmlFileWriter writer(dir / "out.kml");
      writer.Append("<kml>" + std::string(1 << 20, 'x'));
      // Entries needs no using declaration, as its TempDir argument lets the lookup find it.
      if (Entries(dir).size() != 2) ::_exit(3);  // the temporary must be there to be removed
      ::raise(signal);
    });
    // Status 3 in the message means no temporary was seen, and 0 means the signal did not end the
    // child.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.kml"});
    EXPECT_EQ(ReadFileBytes(dir / "out.kml"), "old");
  }
}

// InChild does not fit here: SIGHUP must already be ignored when the cleanup is installed.
TEST(TemporaryFileCleanup, SignalsIgnoredBeforeStayIgnored) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
    InstallTemporaryFileCleanup();
    ::raise(SIGHUP);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TemporaryFileCleanup, FileSizeLimitIsAWriteFailure) {
  TempDir dir;
  WriteFileBytes(dir / "out.kml", "old");
  const int status = InChild([&] {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Far below the 1 MiB appended. Going over the limit raises SIGXFSZ, whose default action
    // would end the child before any Failure could be caught.
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Unwinding destroys the writer before the handler runs. Exit status 10 means the expected
    // message, 11 another one, and 0 that nothing was thrown.
    try {
      KmlFileWriter writer(dir / "out.kml");
      writer.Append("<kml>" + std::string(1 << 20, 'x'));
      writer.Commit();
    } catch (const Failure& failure) {
      ::_exit(std::string(failure.what()) == "Stream write error" ? 10 : 11);
    }
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 10);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.kml"});
  EXPECT_EQ(ReadFileBytes(dir / "out.kml"), "old");
}

}  // namespace
}  // namespace merrowin
