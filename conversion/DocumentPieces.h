#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace merrowin {

// Gathers a document's text into pieces of whole placemarks for `append`: the first piece ends
// with the first record, so whoever opens the target on it opens it once the records are known
// to convert; later ones are about a megabyte, so the document is never held whole.
class DocumentPieces {
 public:
  explicit DocumentPieces(const std::function<void(std::string)>& append) : append_(append) {}

  // The piece being built.
  std::string& Text() { return piece_; }

  // A record is done: hands the piece on after the first record and whenever it is full.
  void RecordDone() {
    // Every record reads the same fields with the same count, so a record that fails fails
    // at the first: handing it on alone lets the target be opened before more is built.
    if (!first_ && piece_.size() < kPieceBytes) return;
    first_ = false;
    append_(std::move(piece_));
    piece_.clear();
    piece_.reserve(kPieceBytes + kPieceBytes / 4);
  }

  // Hands on the rest.
  void Finish() { append_(std::move(piece_)); }

 private:
  // Large enough to keep the hand-over cheap, small enough that memory stays small.
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

  const std::function<void(std::string)>& append_;
  std::string piece_;
  bool first_ = true;
};

}  // namespace merrowin
