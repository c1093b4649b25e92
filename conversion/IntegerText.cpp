#include "conversion/IntegerText.h"

#include <charconv>

#include "source/Failure.h"

namespace merrowin {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void Reject(std::string_view text) {
  throw Failure("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

std::int32_t ParseIntegerText(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) Reject(text);
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  std::string_view rest = text.substr(pos);

  std::size_t prefix = 0;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    prefix = 2;
  } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    prefix = 1;
  }

  if (prefix != 0) {
    std::string_view digits = rest.substr(prefix);
    if (digits.empty()) Reject(text);
    std::uint32_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
      const int digit = HexDigitValue(c);
      if (digit < 0) Reject(text);
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) Reject(text);
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // The digits spell a two's-complement pattern; "-" negates it modulo 2^32.
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  if (rest.empty()) Reject(text);
  for (char c : rest) {
    if (c < '0' || c > '9') Reject(text);
  }
  // Magnitude up to 2^31 fits; the sign decides whether 2^31 itself is allowed.
  std::uint64_t magnitude = 0;
  for (char c : rest) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > 2147483648ULL) Reject(text);
  }
  if (!negative && magnitude > 2147483647ULL) Reject(text);
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

std::string IntegerText(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

DeferredInteger::DeferredInteger(std::string_view text) {
  try {
    value_ = ParseIntegerText(text);
  } catch (const Failure&) {
    text_ = text;
  }
}

std::int32_t DeferredInteger::Value() const {
  if (!value_) Reject(text_);
  return *value_;
}

}  // namespace merrowin
