/*
 * Turns the text forms of cell values into UTF-8 text or doubles: escaped characters, plain
 * numbers, ISO dates and ISO durations. The parsers eat a string_view from the front; the small
 * helpers remove what they matched and leave the view alone when they fail. Dates and durations
 * both come out in days, with the time of day as a fraction, and text that does not fit gives
 * nullopt.
 */
#include "source/CellText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace merrowin::detail {
namespace {

constexpr double kUnixEpochInOleDays = 25569;  // 1970-01-01 counted from 1899-12-30

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of an escape _xHHHH_ at the start of `text`, if there is one.
std::optional<char16_t> EscapeAt(std::string_view text) {
  // Only looks, so the caller must remove the seven characters itself. For example, _x000D_ gives
  // 0x0D.
  if (text.size() < 7 || text[0] != '_' || (text[1] != 'x' && text[1] != 'X') || text[6] != '_') {
    return std::nullopt;
  }
  unsigned unit = 0;
  for (std::size_t i = 2; i < 6; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<char16_t>(unit);
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Reads an unsigned decimal integer of exactly `digits` digits (any number when 0).
bool ReadDigits(std::string_view& text, std::size_t digits, std::int64_t& value) {
  std::size_t count = 0;
  value = 0;
  // The limit of twelve digits keeps the value, and the day count made from a year, far from
  // overflowing 64 bits. Digits beyond a limit stay in the text for the caller's next step to
  // refuse.
  while (count < text.size() && text[count] >= '0' && text[count] <= '9' &&
         (digits == 0 || count < digits) && count < 12) {
    value = value * 10 + (text[count] - '0');
    ++count;
  }
  if (count == 0 || (digits != 0 && count != digits)) return false;
  text.remove_prefix(count);
  return true;
}

// A decimal number without sign or exponent (12 or 12.5).
bool ReadDecimal(std::string_view& text, double& value) {
  std::size_t length = 0;
  while (length < text.size() &&
         ((text[length] >= '0' && text[length] <= '9') || text[length] == '.')) {
    ++length;
  }
  // The number must use up the whole run of digits and points, so 1.2.3 fails, as does an empty
  // run.
  const auto result = std::from_chars(text.data(), text.data() + length, value);
  if (result.ec != std::errc() || result.ptr != text.data() + length) return false;
  text.remove_prefix(length);
  return true;
}

bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too: year -1 gives era -1 and year 399 of it.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0, 31, 61 and
  // so on.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and the day of the era
  // 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

// Each continuation byte carries six bits: U+20AC becomes E2 82 AC. Surrogates are not checked for
// here, so the caller has to replace them first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string UnescapeSpreadsheetText(std::string_view text) {
  if (text.find('_') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<char16_t> unit = EscapeAt(text);
    if (!unit) {
      // Moves on by one byte only, so an escape starting at the next underscore is still found:
      // "__x000D_" gives an underscore and a carriage return.
      out += text.front();
      text.remove_prefix(1);
      continue;
    }
    // Decoded characters are never scanned again, so "_x005F_x000D_" gives the literal text
    // "_x000D_".
    text.remove_prefix(7);
    char32_t c = *unit;
    if (c >= 0xD800 && c <= 0xDBFF) {
      const std::optional<char16_t> low = EscapeAt(text);
      if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
        text.remove_prefix(7);
      } else {
        // The text after the lone high surrogate stays in place, so an escape there is decoded on
        // its own in the next round.
        c = 0xFFFD;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  // from_chars accepts a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number. The isfinite test is needed because from_chars also reads
  // "inf" and "nan".
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> ParseIsoDateTime(std::string_view text) {
  text = Trimmed(text);
  const bool negative = Take(text, '-');
  std::int64_t year = 0, month = 0, day = 0;
  if (!ReadDigits(text, 0, year) || !Take(text, '-') || !ReadDigits(text, 2, month) ||
      !Take(text, '-') || !ReadDigits(text, 2, day) || month < 1 || month > 12 || day < 1 ||
      day > 31) {
    return std::nullopt;
  }
  // 2000-01-01 is 10957 days after the Unix epoch, so it gives 36526; with T12:00 the result is
  // 36526.5.
  double days =
      static_cast<double>(DaysFromCivil(negative ? -year : year, month, day)) + kUnixEpochInOleDays;
  if (Take(text, 'T')) {
    std::int64_t hours = 0, minutes = 0;
    double seconds = 0;
    if (!ReadDigits(text, 2, hours) || !Take(text, ':') || !ReadDigits(text, 2, minutes)) {
      return std::nullopt;
    }
    // Seconds may be missing and then count as 0, but a second colon must have a number after it.
    if (Take(text, ':') && !ReadDecimal(text, seconds)) return std::nullopt;
    days +=
        (static_cast<double>(hours) * 3600 + static_cast<double>(minutes) * 60 + seconds) / 86400.0;
  }
  // A zone (Z, +01:00) is left aside: spreadsheets hold local times.
  if (!text.empty() && text.front() != 'Z' && text.front() != '+' && text.front() != '-') {
    return std::nullopt;
  }
  return days;
}

std::optional<double> ParseIsoDuration(std::string_view text) {
  text = Trimmed(text);
  const bool negative = Take(text, '-');
  if (!Take(text, 'P') || text.empty()) return std::nullopt;
  double seconds = 0;
  bool inTime = false;
  while (!text.empty()) {
    // The T decides which units are allowed: D only before it, and H, M and S only after it, so an
    // M before it is refused instead of being read as minutes.
    if (Take(text, 'T')) {
      inTime = true;
      continue;
    }
    double amount = 0;
    if (!ReadDecimal(text, amount) || text.empty()) return std::nullopt;
    const char unit = text.front();
    text.remove_prefix(1);
    if (!inTime && unit == 'D') {
      seconds += amount * 86400;
    } else if (inTime && unit == 'H') {
      seconds += amount * 3600;
    } else if (inTime && unit == 'M') {
      seconds += amount * 60;
    } else if (inTime && unit == 'S') {
      seconds += amount;
    } else {
      return std::nullopt;  // years and months have no fixed length
    }
  }
  // P1DT12H adds up to 86400 + 43200 seconds and gives 1.5 days.
  const double days = seconds / 86400.0;
  return negative ? -days : days;
}

}  // namespace merrowin::detail
