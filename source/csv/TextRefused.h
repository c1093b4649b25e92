#pragma once

#include <string>

#include "source/GroupedNumber.h"

namespace merrowin::detail {

// Why a delimited text file is refused: the end of a sentence that starts with the file's
// quoted name (" has more than 16,384 columns (row 2)").
struct TextRefused {
  std::string why;
};

}  // namespace merrowin::detail
