#pragma once

#include <cstddef>
#include <string_view>

// How long a cell's text may be. Excel and LibreOffice hold at most 32,767 characters in a
// cell; a part that gives one more is not a sheet they wrote, and reading it whole is how a
// small file asks for gigabytes.
namespace merrowin::detail {

// The most characters of one cell, counted as UTF-16 code units as the programs count them.
inline constexpr std::size_t kMostCellCharacters = 32'767;

// What a reader says of a part with a longer cell, after the part's name.
inline constexpr std::string_view kCellTooLong = "has a cell longer than 32,767 characters";

// The characters of UTF-8 `text` as UTF-16 code units: one for each character, two for one
// beyond U+FFFF.
std::size_t Utf16Length(std::string_view text);

}  // namespace merrowin::detail
