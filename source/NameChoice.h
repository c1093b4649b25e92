#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

// Where `wanted` stands among `names` (a sheet's or a column's, as the user typed it): the
// first name equal to it, else the first equal when letter case and blanks are ignored, else,
// when it is a 1-based number no larger than their count, that one. A name that happens to be
// digits ("2024") is thus found by its name before its number.
std::optional<std::size_t> FindNameOrNumber(std::string_view wanted,
                                            const std::vector<std::string>& names);

// The names as a message lists them: "A, B, C".
std::string NameList(const std::vector<std::string>& names);

}  // namespace merrowin
