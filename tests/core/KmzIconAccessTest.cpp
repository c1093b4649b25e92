#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "conversion/KmzIcon.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

using testing::TempDir;

// What ResolveKmzIcon says, as a user without special rights: run in a child process that,
// when the tests run as root (whom permission bits do not stop), first becomes nobody.
std::string ResolveAsUser(const std::string& icon, const std::string& output) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string said = "resolved";
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) said = "no nobody";
    try {
      if (said == "resolved") (void)ResolveKmzIcon(icon, output);
    } catch (const Failure& failure) {
      said = failure.what();
    }
    const ssize_t written = ::write(pipe[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[512];
  for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, count);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}

// An icon that is there but cannot be read says so and why; a missing one is not found.
TEST(KmzIconAccess, UnreadableIconSaysWhy) {
  TempDir dir;
  // Others may pass through the test's folder; the icon's own bits or its folder's stop them.
  ::chmod(dir.Path().c_str(), 0755);
  const std::string readable = dir / "pin.png", unreadable = dir / "secret.png";
  const std::string closed = dir / "closed";
  testing::WriteFileBytes(readable, "png");
  testing::WriteFileBytes(unreadable, "png");
  ::chmod(readable.c_str(), 0644);
  ::chmod(unreadable.c_str(), 0);
  ::mkdir(closed.c_str(), 0700);
  testing::WriteFileBytes(closed + "/pin.png", "png");
  const std::string output = dir / "out.kmz";
  const struct Row {
    const char* name;
    std::string icon, said;
  } rows[] = {
      {"readable", "pin.png", "resolved"},
      {"no read permission", "secret.png",
       "Cannot read icon file \"" + unreadable + "\": Permission denied."},
      {"folder not to be entered", "closed/pin.png",
       "Cannot read icon file \"" + closed + "/pin.png\": Permission denied."},
      {"missing", "gone.png", "Cannot find icon file \"" + dir / "gone.png" + "\"."},
      {"a folder", "closed", "Cannot find icon file \"" + closed + "\"."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ResolveAsUser(row.icon, output), row.said);
  }
}

}  // namespace
}  // namespace merrowin
