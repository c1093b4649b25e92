#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "conversion/Writeback.h"

namespace merrowin {

// Writes bytes to a file descriptor in full, retrying short writes. To a regular file it writes
// past the page cache (O_DIRECT) in large aligned blocks, one block on a thread of its own
// while the next is filled: the kernel then neither copies every byte into the cache nor has
// them to flush at the end, and on a document of a gigabyte that copy is most of the writing's
// cost. Where the system refuses (a file system without direct writes, a pipe, a device), the
// bytes go through the cache and are put on disk while the rest is still coming (Writeback),
// so that the flush at the end mostly finds them there. Fails with "Stream write error".
class FileBytes {
 public:
  // Direct writes go in blocks of this many bytes, aligned to it in memory and in the file.
  static constexpr std::size_t kDirectBlockBytes = std::size_t{2} << 20;
  // What the file system asks of a direct write's length, offset and memory; 4,096 serves
  // every common one.
  static constexpr std::size_t kDirectAlignment = 4096;

  explicit FileBytes(int fd, std::uint64_t writebackRange = Writeback::kRangeBytes);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // Writes all `size` bytes, or holds them for the next block.
  void Write(const char* data, std::size_t size);
  // Writes whatever is held; the file is whole afterwards.
  void Finish();

 private:
  struct FreeAligned {
    void operator()(char* block) const { std::free(block); }
  };
  using Block = std::unique_ptr<char, FreeAligned>;

  // A block on its way to the disk, and how its direct write went.
  struct Pending {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t written = 0;
    int error = 0;
    bool done = true;
  };

  void StartDirect();
  void HandOver(std::size_t size);
  void Settle();
  void WriteBlocks();
  void WriteThrough(const char* data, std::size_t size);
  void StopDirect();

  int fd_;
  Writeback writeback_;
  bool direct_ = false;
  Block blocks_[2];
  std::size_t filling_ = 0;  // the block being filled
  std::size_t held_ = 0;     // bytes of it filled

  std::mutex mutex_;
  std::condition_variable changed_;
  Pending pending_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace merrowin
