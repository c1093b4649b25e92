#pragma once

#include <string>
#include <vector>

#include "source/MemoryRecordSource.h"

namespace merrowin::testing {

// An open source of the given fields and rows (row-major).
inline void Fill(MemoryRecordSource& source, std::vector<std::string> names,
                 std::vector<std::vector<Value>> rows) {
  std::vector<Value> cells;
  for (auto& row : rows) {
    row.resize(names.size());
    for (auto& value : row) cells.push_back(std::move(value));
  }
  source.Open(MakeTable(std::move(names), cells));
}

}  // namespace merrowin::testing
