#include "conversion/Writeback.h"

#include <fcntl.h>

namespace merrowin {

void Writeback::Written(std::uint64_t bytes) {
  written_ += bytes;
  if (written_ - started_ < rangeBytes_) return;
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                    SYNC_FILE_RANGE_WRITE);
  // The range before the one just started has had a whole range's writing to get to disk;
  // waiting for it keeps the dirty pages bounded instead of leaving them all to the end.
  if (started_ > settled_) {
    ::sync_file_range(
        fd_, static_cast<off_t>(settled_), static_cast<off_t>(started_ - settled_),
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  }
#endif
  settled_ = started_;
  started_ = written_;
}

}  // namespace merrowin
