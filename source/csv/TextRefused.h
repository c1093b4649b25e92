#pragma once

#include <string>

#include "source/ReadFailure.h"
#include "source/GroupedNumber.h"

namespace merrowin::detail {

// Why a delimited text file is refused, before the file's name is known to say it with.
struct TextRefused {
  ReadFailure::Kind kind = ReadFailure::Kind::BeyondLimits;
  std::string detail;  // as ReadFailure has it
};

}  // namespace merrowin::detail
