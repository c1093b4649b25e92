#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace merrowin {

// Reads a number typed in the window: leading spaces, one optional sign, decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X", nothing after the digits. Eight
// significant hex digits are a two's-complement pattern. Anything else fails with
// "'%s' is not a valid integer value".
std::int32_t ParseIntegerText(std::string_view text);

// Plain decimal, "-" before a negative value.
std::string IntegerText(std::int32_t value);

// A text that is no integer: the failure ParseIntegerText raises, kept as a value.
struct IntegerTextFailure {
  std::string text;
};

// A number, or the failure of a text that is none, raised only where the number is needed.
class DeferredInteger {
 public:
  // A number already known.
  DeferredInteger(std::int32_t value) : value_(value) {}
  // Reads `text` as ParseIntegerText does; never fails here.
  explicit DeferredInteger(std::string_view text);
  // The number; fails as ParseIntegerText does for a text that is no integer.
  std::int32_t Value() const;
  // The number, or nothing for a text that is no integer; never fails.
  std::optional<std::int32_t> Known() const {
    const auto* value = std::get_if<std::int32_t>(&value_);
    return value ? std::optional(*value) : std::nullopt;
  }

 private:
  std::variant<std::int32_t, IntegerTextFailure> value_;
};

}  // namespace merrowin
