#pragma once

#include <cstddef>
#include <string>

#include "conversion/FileBytes.h"

namespace merrowin::testing {

// Writes about `total` bytes through `file` in pieces of sizes that never line up with the
// writeback ranges or the direct blocks, so ranges and blocks start and end inside pieces and
// some pieces span several; returns what was written.
inline std::string WriteInPieces(FileBytes& file, std::size_t total = 200'000) {
  std::string all;
  for (std::size_t size = 1; all.size() < total; size = size * 3 % 7919 + 1) {
    std::string piece(size, static_cast<char>('a' + all.size() % 26));
    piece.back() = '\n';
    file.Write(piece.data(), piece.size());
    all += piece;
  }
  file.Finish();
  return all;
}

}  // namespace merrowin::testing
