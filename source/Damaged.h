#pragma once

#include <cstddef>
#include <string>

namespace merrowin::detail {

// A workbook is damaged: what is wrong and where (a byte offset in the stream or part that
// `what` names).
struct Damaged {
  std::string what;
  std::size_t offset = 0;
};

}  // namespace merrowin::detail
