/*
 * Turns one cell value into the text shown for it, with ValueText picking the formatter by the
 * type the variant holds. Numbers are built digit by digit from a scientific rendering, amounts by
 * integer division, and dates by splitting a day count into a calendar day and a millisecond of
 * that day, each then written by the locale's patterns. Dates outside the supported years fall
 * back to the number formatter. Nothing is kept between calls, so results depend on the arguments
 * alone.
 */
#include "source/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace merrowin {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Day numbers of 0001-01-01 and 9999-12-31 counted from 1899-12-30.
constexpr std::int64_t kFirstDay = -693'593;
constexpr std::int64_t kLastDay = 2'958'465;

// Zeros go in front of whatever to_string writes, a minus sign included, so callers pass
// non-negative values. A value wider than `width` is kept whole.
std::string Padded(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

// Days since 1970-01-01 to the proleptic Gregorian calendar (H. Hinnant's civil_from_days).
CivilDate CivilFromUnixDays(std::int64_t z) {
  // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
  // lengths follow one formula. For z = 0 this gives era 4, doe 135080, yoe 369, doy 306 and mp
  // 10, hence 1970-01-01.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year that began before them, so they need one
  // year more.
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Counts the same letter in either case from `pos`, which must lie inside the pattern. Setting bit
// 0x20 folds case for ASCII letters only, and the caller passes only y, m or d.
std::size_t RunLength(std::string_view pattern, std::size_t pos) {
  std::size_t end = pos;
  const char lower = static_cast<char>(pattern[pos] | 0x20);
  while (end < pattern.size() && static_cast<char>(pattern[end] | 0x20) == lower) ++end;
  return end - pos;
}

std::string DateText(const CivilDate& date, std::string_view pattern) {
  std::string out;
  for (std::size_t pos = 0; pos < pattern.size();) {
    const char c = pattern[pos];
    if (c == '"') {
      const std::size_t close = pattern.find('"', pos + 1);
      // An unclosed quote takes the rest of the pattern as literal text; `pos` then lands past the
      // end and the loop stops.
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(pos + 1, end - pos - 1));
      pos = end + 1;
      continue;
    }
    const char lower = static_cast<char>(c | 0x20);
    if (lower != 'y' && lower != 'm' && lower != 'd') {
      out += c;
      ++pos;
      continue;
    }
    const std::size_t run = RunLength(pattern, pos);
    if (lower == 'y') {
      // Three or more letters give the four-digit year, fewer the last two digits: 2024 becomes 24
      // under "yy".
      out += run >= 3 ? Padded(date.year, 4) : Padded(std::abs(date.year) % 100, 2);
    } else {
      out += Padded(lower == 'm' ? date.month : date.day, run >= 2 ? 2 : 1);
    }
    pos += run;
  }
  return out;
}

std::string TimeText(std::int64_t millisecondOfDay, const LocaleFormats& formats) {
  const std::int64_t seconds = millisecondOfDay / 1000;
  const std::int64_t hour24 = seconds / 3600;
  std::int64_t hour = hour24;
  // Hours 0 and 12 both show as 12, and 13 shows as 1. The designator below therefore has to be
  // chosen from `hour24`.
  if (formats.twelveHourClock) hour = hour24 % 12 == 0 ? 12 : hour24 % 12;
  std::string text = Padded(hour, formats.hourLeadingZero ? 2 : 1) + formats.timeSeparator +
                     Padded(seconds / 60 % 60, 2) + formats.timeSeparator + Padded(seconds % 60, 2);
  if (!formats.twelveHourClock) return text;
  const std::string& designator = hour24 < 12 ? formats.amDesignator : formats.pmDesignator;
  return formats.designatorFirst ? designator + " " + text : text + " " + designator;
}

}  // namespace

std::string NumberText(double number, const std::string& decimalSeparator) {
  if (std::isnan(number)) return "NAN";
  if (std::isinf(number)) return number > 0 ? "INF" : "-INF";
  // Negative zero compares equal too, so it never shows a sign.
  if (number == 0) return "0";

  // The shortest form that reads back as the same double: when it has at most 15 significant
  // digits it is what 18-digit rounding cut to 15 gives too, and it costs far less. Not so for
  // subnormals, whose precision is too coarse for that argument.
  char buffer[64];
  // from_chars takes no "+", which to_chars writes before a positive exponent.
  auto readExponent = [](std::string_view text, std::size_t at, int& value) {
    if (text[at] == '+') ++at;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
  };
  const double magnitude = std::fabs(number);
  auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  std::size_t mantissaEnd = scientific.find('e');
  // The decimal point is not a digit: in "1.25e+01" the 'e' is at index 4 and there are 3 digits,
  // while "5e+00" has no point at all.
  const std::size_t shortestDigits = mantissaEnd == 1 ? 1 : mantissaEnd - 1;

  char digits[20];
  std::size_t digitCount = 0;
  int exponent = 0;
  if (shortestDigits <= 15 && magnitude >= std::numeric_limits<double>::min()) {
    digits[digitCount++] = scientific[0];
    for (std::size_t i = 2; i < mantissaEnd; ++i) digits[digitCount++] = scientific[i];
    readExponent(scientific, mantissaEnd + 1, exponent);
  } else {
    // 18 significant digits first, then cut to 15 rounding half up on the 16th.
    written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    scientific = std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer));
    mantissaEnd = scientific.find('e');
    readExponent(scientific, mantissaEnd + 1, exponent);
    digits[0] = scientific[0];
    // Skips the point at index 1, so the 16th digit, which decides the rounding, is at index 16.
    for (std::size_t i = 1; i < 15; ++i) digits[i] = scientific[i + 1];
    digitCount = 15;
    // For 2.0 / 3 the 16th digit is 6, so the 15th goes up and the result is 0.666666666666667.
    // Nines turn to zeros as the carry moves left.
    if (scientific[16] >= '5') {
      int i = 14;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // All 15 digits were nines and are now zeros, so the value becomes 1 followed by zeros,
        // one power of ten higher.
        digits[0] = '1';
        ++exponent;
      }
    }
  }
  while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;
  const std::string_view significant(digits, digitCount);

  std::string text;
  text.reserve(24);
  if (number < 0) text += '-';
  // 0.0001 stays fixed but 0.00001 becomes 1E-5; 1E15 is the first power of ten written with an
  // exponent, since 15 digits no longer reach its units.
  if (exponent < -4 || exponent >= 15) {
    text += significant[0];
    if (digitCount > 1) {
      text += decimalSeparator;
      text += significant.substr(1);
    }
    text += 'E';
    char exponentText[8];
    text.append(exponentText, std::to_chars(exponentText, exponentText + sizeof exponentText, exponent).ptr);
    return text;
  }
  if (exponent < 0) {
    text += '0';
    text += decimalSeparator;
    // For 0.00123 the exponent is -3, so two zeros stand between the separator and 123.
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += significant;
    return text;
  }
  const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
  // Trimmed zeros before the decimal point must come back: 1200 is held as "12" with exponent 3
  // and gets two zeros.
  if (digitCount <= integerDigits) {
    text += significant;
    text.append(integerDigits - digitCount, '0');
    return text;
  }
  text += significant.substr(0, integerDigits);
  text += decimalSeparator;
  text += significant.substr(integerDigits);
  return text;
}

std::string CurrencyText(Currency amount, const std::string& decimalSeparator) {
  const bool negative = amount.tenThousandths < 0;
  // Negating in unsigned arithmetic keeps the lowest int64 value well defined, where negating the
  // signed value would overflow.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount.tenThousandths)
                                           : static_cast<std::uint64_t>(amount.tenThousandths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  if (const std::uint64_t fraction = magnitude % 10000; fraction != 0) {
    std::string decimals = Padded(static_cast<std::int64_t>(fraction), 4);
    // The fraction is not zero, so a digit to stop at always exists: 12500 gives "2500", then
    // "25", and the text 1.25.
    decimals.erase(decimals.find_last_not_of('0') + 1);
    text += decimalSeparator + decimals;
  }
  return text;
}

std::string DateTimeText(DateTime value, const LocaleFormats& formats) {
  // Keeps the cast to an integer in range. The bounds are one day wide of the limits because
  // -693593.5 still truncates to the first day; the exact check follows once rounding is done.
  if (!std::isfinite(value.days) || value.days < kFirstDay - 1 || value.days > kLastDay + 1) {
    return NumberText(value.days, formats.decimalSeparator);
  }
  // Round to the millisecond before splitting, so 23:59:59.9996 carries into the next day.
  // Before 1899-12-30 the time still counts forward from the start of the (truncated) day.
  std::int64_t day = static_cast<std::int64_t>(std::trunc(value.days));
  // For -1.25 the day is -1 and the time 21,600,000 ms, which is 06:00 on 1899-12-29.
  std::int64_t millisecond =
      std::llround(std::fabs(value.days - static_cast<double>(day)) * kMillisecondsPerDay);
  if (millisecond >= kMillisecondsPerDay) {
    millisecond -= kMillisecondsPerDay;
    ++day;
  }
  // Rounding can carry the last moment of 9999-12-31 into the next day, so the limits are tested
  // again on the final day.
  if (day < kFirstDay || day > kLastDay) return NumberText(value.days, formats.decimalSeparator);

  // 25569 is the day number of 1970-01-01 counted from 1899-12-30.
  std::string text = DateText(CivilFromUnixDays(day - 25569), formats.shortDatePattern);
  // Tested in whole seconds, as the time text shows no milliseconds: 999 ms past midnight still
  // gives the date alone.
  if (millisecond / 1000 != 0) text += " " + TimeText(millisecond, formats);
  return text;
}

std::string ValueText(const Value& value, const LocaleFormats& formats) {
  struct Visitor {
    const LocaleFormats& formats;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(double number) const { return NumberText(number, formats.decimalSeparator); }
    std::string operator()(Currency amount) const { return CurrencyText(amount, formats.decimalSeparator); }
    std::string operator()(DateTime dateTime) const { return DateTimeText(dateTime, formats); }
    // Without its own overload a boolean would convert to double and show as 1 or 0.
    std::string operator()(bool boolean) const { return boolean ? "True" : "False"; }
  };
  return std::visit(Visitor{formats}, value);
}

}  // namespace merrowin
