// Ends a running merrowin-cli by the signals a user or the system sends mid-conversion, and
// checks that the old output survives and no temporary file is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "../core/TempDir.h"

namespace merrowin {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

class CliInterrupt : public ::testing::Test {
 protected:
  // One large workbook for all cases: converting it takes long enough to be interrupted.
  static void SetUpTestSuite() {
    workbookDir_ = new TempDir;
    const std::string command = "/usr/bin/python3 '" + std::string(MERROWIN_SOURCE_DIR) +
                                "/bench/make_workbook.py' '" + Workbook() + "' 8000";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { delete workbookDir_; }
  static std::string Workbook() { return *workbookDir_ / "large.xls"; }

  // Starts merrowin-cli converting the workbook into out.kml; `limit` caps the file size.
  pid_t Start(std::optional<rlim_t> limit = std::nullopt) {
    WriteFileBytes(dir_ / "out.kml", "old");
    const pid_t child = ::fork();
    if (child == 0) {
      const int err = ::open((dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int out = ::open("/dev/null", O_WRONLY);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      if (limit) {
        const rlimit fileSize{*limit, *limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
      }
      const std::string output = dir_ / "out.kml";
      ::execl(MERROWIN_CLI_PATH, MERROWIN_CLI_PATH, Workbook().c_str(), output.c_str(), nullptr);
      ::_exit(127);
    }
    return child;
  }

  // Sends `signal` to `child` while its temporary file exists: the child is stopped once the
  // temporary is seen and signalled only if the temporary is still there, so the signal surely
  // arrives mid-conversion. Returns the wait status, or none when the conversion ended before
  // it could be caught.
  std::optional<int> Interrupt(pid_t child, int signal) {
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
      if (TemporaryPresent()) {
        ::kill(child, SIGSTOP);
        if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) break;
        const bool underWay = TemporaryPresent();
        if (underWay) ::kill(child, signal);
        ::kill(child, SIGCONT);
        ::waitpid(child, &status, 0);
        return underWay ? std::optional(status) : std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
  }

  bool TemporaryPresent() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      if (entry.path().filename().string().starts_with(".out.kml.")) return true;
    }
    return false;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static TempDir* workbookDir_;
  TempDir dir_;
};

TempDir* CliInterrupt::workbookDir_ = nullptr;

TEST_F(CliInterrupt, SignalsEndTheConversionAndLeaveTheOldFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    std::optional<int> status;
    for (int attempt = 0; attempt < 5 && !status; ++attempt) status = Interrupt(Start(), signal);
    ASSERT_TRUE(status) << "every conversion ended before it could be interrupted";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
    EXPECT_EQ(WTERMSIG(*status), signal);  // a shell reports 128 + signal
    EXPECT_EQ(Entries(), (std::vector<std::string>{"out.kml", "stderr"}));
    EXPECT_EQ(ReadFileBytes(dir_ / "out.kml"), "old");
  }
}

TEST_F(CliInterrupt, FileSizeLimitIsAWriteFailure) {
  const pid_t child = Start(rlim_t{1} << 20);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFileBytes(dir_ / "stderr"), "Stream write error.\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out.kml", "stderr"}));
  EXPECT_EQ(ReadFileBytes(dir_ / "out.kml"), "old");
}

}  // namespace
}  // namespace merrowin
