/*
 * Turns typed text into 32-bit integers and integers back into text. ParseIntegerText and
 * DeferredInteger share one reader that returns nothing for a bad text, so both accept the same
 * input. They differ in when the failure is thrown: at once, or at the call to Value().
 */
#include "conversion/IntegerText.h"

#include <charconv>
#include <optional>

#include "source/Failure.h"

namespace merrowin {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Nothing when the text is no integer.
std::optional<std::int32_t> ReadIntegerText(std::string_view text) {
  // Skips only spaces, so a leading tab is refused later as a non-digit.
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;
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
    if (digits.empty()) return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
      const int digit = HexDigitValue(c);
      if (digit < 0) return std::nullopt;
      // Leading zeros do not count: "$00000000FF" is 255, but "$100000000" has nine significant
      // digits and is refused before the shift could lose bits.
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) return std::nullopt;
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // The digits spell a two's-complement pattern; "-" negates it modulo 2^32.
    if (negative) pattern = 0u - pattern;
    // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    return static_cast<std::int32_t>(pattern);
  }

  // Reached by a sign with nothing after it.
  if (rest.empty()) return std::nullopt;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Magnitude up to 2^31 fits; the sign decides whether 2^31 itself is allowed.
  std::uint64_t magnitude = 0;
  for (char c : rest) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so the magnitude never exceeds 2^31 before the next multiplication
    // and a very long text cannot overflow it.
    if (magnitude > 2147483648ULL) return std::nullopt;
  }
  if (!negative && magnitude > 2147483647ULL) return std::nullopt;
  // Negated in 64 bits because 2147483648 has no positive 32-bit form; "-2147483648" is still
  // accepted.
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

}  // namespace

std::int32_t ParseIntegerText(std::string_view text) {
  const std::optional<std::int32_t> value = ReadIntegerText(text);
  if (!value) throw Failure(FailureKind::NotAnInteger, {std::string(text)});
  return *value;
}

std::string IntegerText(std::int32_t value) {
  char buffer[16];
  // The longest result, "-2147483648", takes 11 characters, so the conversion cannot run out of
  // room. No terminator is written, so `result.ptr` marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

DeferredInteger::DeferredInteger(std::string_view text)
    : value_(IntegerTextFailure{std::string(text)}) {
  // `value_` starts as the failure with its own copy of the text, and a successful reading
  // replaces it.
  if (const std::optional<std::int32_t> value = ReadIntegerText(text)) value_ = *value;
}

std::int32_t DeferredInteger::Value() const {
  if (const auto* failure = std::get_if<IntegerTextFailure>(&value_)) {
    throw Failure(FailureKind::NotAnInteger, {failure->text});
  }
  return std::get<std::int32_t>(value_);
}

}  // namespace merrowin
