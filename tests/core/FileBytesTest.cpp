#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <string>

#include "TempDir.h"
#include "conversion/FileBytes.h"

namespace merrowin {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// Pieces of sizes that never line up with the writeback ranges, so ranges start and end
// inside pieces and some pieces span several ranges.
std::string WriteInPieces(FileBytes& file) {
  std::string all;
  for (std::size_t size = 1; all.size() < 200'000; size = size * 3 % 7919 + 1) {
    std::string piece(size, static_cast<char>('a' + all.size() % 26));
    piece.back() = '\n';
    file.Write(piece.data(), piece.size());
    all += piece;
  }
  return all;
}

TEST(FileBytes, WritesEveryByteWhilePuttingRangesOnDisk) {
  for (const std::uint64_t range : {std::uint64_t{1}, std::uint64_t{4096}, std::uint64_t{65'537}}) {
    SCOPED_TRACE(range);
    TempDir dir;
    const int fd = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    FileBytes file(fd, range);
    const std::string written = WriteInPieces(file);
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(dir / "out"), written);
  }
}

TEST(FileBytes, WritesToAPipeThatHasNoRangesToPutOnDisk) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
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
  EXPECT_EQ(received.get(), written);
}

}  // namespace
}  // namespace merrowin
