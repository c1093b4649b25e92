#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merrowin {

// Reads a number typed in the window: leading spaces, one optional sign, decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X", nothing after the digits. Eight
// significant hex digits are a two's-complement pattern. Anything else fails with
// "'%s' is not a valid integer value".
std::int32_t ParseIntegerText(std::string_view text);

// Plain decimal, "-" before a negative value.
std::string IntegerText(std::int32_t value);

// A number text read once whose failure is raised only where its value is needed.
class DeferredInteger {
 public:
  // Reads `text`; never fails here.
  explicit DeferredInteger(std::string_view text);
  // The value; fails as ParseIntegerText does for a text that is no integer.
  std::int32_t Value() const;

 private:
  std::optional<std::int32_t> value_;
  std::string text_;  // kept for the failure only
};

}  // namespace merrowin
