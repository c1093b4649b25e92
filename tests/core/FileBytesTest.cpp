/*
 * Writes through FileBytes in pieces and compares what arrives with the string WriteInPieces
 * returns, for regular files and for a pipe. The test opens and closes the descriptors itself. A
 * file is read back after its close, while a pipe has to be read during the writing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <string>

#include "TempDir.h"
#include "WrittenInPieces.h"
#include "conversion/FileBytes.h"

namespace merrowin {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteInPieces;

TEST(FileBytes, WritesEveryByteWhilePuttingRangesOnDisk) {
  struct Row {
    const char* name;
    std::uint64_t range;
    std::size_t total;
    std::string before;  // already in the file when writing starts
  };
  const Row rows[] = {
      {"range of one byte", 1, 200'000, ""},
      {"range of a page", 4096, 200'000, ""},
      {"odd range", 65'537, 200'000, ""},
      {"less than a page", Writeback::kRangeBytes, 100, ""},
      {"blocks and a tail", Writeback::kRangeBytes, 2 * FileBytes::kDirectBlockBytes + 4099, ""},
      {"after bytes already written", 4096, FileBytes::kDirectBlockBytes + 10, "abc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const int fd = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // This goes straight to the descriptor, so with "abc" FileBytes starts at offset 3 instead of
    // 0.
    ASSERT_EQ(::write(fd, row.before.data(), row.before.size()),
              static_cast<ssize_t>(row.before.size()));
    FileBytes file(fd, row.range);
    const std::string written = WriteInPieces(file, row.total);
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(dir / "out"), row.before + written);
  }
}

TEST(FileBytes, WritesToAPipeThatHasNoRangesToPutOnDisk) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  // A pipe holds a limited amount, so without a reader on another thread a long enough write would
  // block for ever.
  std::future<std::string> received = std::async(std::launch::async, [reader = ends[0]] {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(reader);
    return bytes;
  });
  std::string written;
  {
    FileBytes file(ends[1], 4096);
    written = WriteInPieces(file);
  }
  ::close(ends[1]);
  // The reader's loop ends when the write end is closed, so get() must come after that close.
  EXPECT_EQ(received.get(), written);
}

}  // namespace
}  // namespace merrowin
