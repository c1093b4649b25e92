#pragma once

#include <cstdint>
#include <string>

#include "source/ReadFailure.h"

namespace merrowin::detail {

// Why a delimited text file is refused, before the file's name is known to say it with.
struct TextRefused {
  ReadFailure::Kind kind = ReadFailure::Kind::BeyondLimits;
  std::string detail;  // as ReadFailure has it
};

// `number` with its digits in groups of three, as the messages write limits ("1,048,576").
inline std::string GroupedNumber(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

}  // namespace merrowin::detail
