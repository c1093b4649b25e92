#pragma once

#include <cstdint>
#include <string>

namespace merrowin {

// `number` with its digits in groups of three, as messages and reports write counts and
// limits ("1,048,576").
inline std::string GroupedNumber(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

}  // namespace merrowin
