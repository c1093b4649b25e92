#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "source/Damaged.h"
#include "source/package/StartTagGuard.h"
#include "source/package/ZipPackage.h"

namespace merrowin::detail {

// The bytes of one XML part, inflated and screened before the parser sees them: a document
// type or entity declaration, or a start tag the guard refuses, ends the part as damage. A
// large part is read a step ahead on a thread of its own, so that inflating and screening it
// overlap the parsing; the package's other members must then not be read while it is open.
class PartBytes {
 public:
  // How much is read, and parsed, at a time: the XML reader's queue holds the nodes of about
  // this much.
  static constexpr std::size_t kPieceBytes = 64 * 1024;
  // Parts this large or larger are read ahead: below it a thread costs more than it saves.
  static constexpr std::uint64_t kReadAheadBytes = std::uint64_t{4} << 20;

  // Reads `member`, which must outlive this.
  explicit PartBytes(ZipMember& member);
  ~PartBytes();
  PartBytes(const PartBytes&) = delete;
  PartBytes& operator=(const PartBytes&) = delete;

  // The next bytes, valid until the next call; empty at the end. Nothing follows damage, which
  // is given once the bytes before it are: as a Damaged naming the part or member, at its offset
  // in the part. Throws what else reading threw.
  struct Next {
    std::string_view bytes;
    std::optional<Damaged> damage;
  };
  Next Read();

 private:
  struct Piece {
    std::vector<char> bytes = std::vector<char>(kPieceBytes);
    std::size_t count = 0;
    std::optional<Damaged> damage;
    std::exception_ptr failure;
  };

  // Reads and screens the next piece into `piece`, on whichever thread reads.
  void Fill(Piece& piece);
  std::optional<Damaged> Screen(std::string_view bytes);
  void ReadAhead();

  ZipMember& member_;
  // The screen's state: the last bytes read, for a declaration split between reads, how many
  // bytes came before them, and the start tags so far.
  std::string tail_;
  std::size_t offset_ = 0;
  StartTagGuard tags_;

  Piece current_;  // given by the last Read, while read here
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> ready_;   // read ahead, not yet given
  std::vector<Piece> spare_;  // given, to be read into again
  bool ended_ = false;        // the reading thread has read its last piece
  bool stopping_ = false;
  std::thread reader_;
};

}  // namespace merrowin::detail
