#pragma once

#include <cstdint>
#include <string>

namespace merrowin::detail {

// Why a delimited text file is refused: the end of a sentence that starts with the file's
// quoted name (" has more than 16,384 columns (row 2)").
struct TextRefused {
  std::string why;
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
