/*
 * Turns a date cell or a text into a KML date or date-time. Either input is first read into the
 * same broken-down time: a cell by calendar arithmetic on its day count, a text by a small parser
 * that consumes a view from the front. The text parser does not check calendar ranges; that
 * happens once afterwards, before anything is written. A flag set while reading decides whether
 * the time of day and the zone appear in the result.
 */
#include "conversion/TimeText.h"

#include <cmath>
#include <cstdint>

namespace merrowin {
namespace {

struct CivilTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  bool timeOfDay = false;
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

bool Valid(const CivilTime& t) {
  // The month is checked before DaysInMonth uses it as an array index. The time's lower bounds
  // need no check, as neither reader yields negative numbers.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59 &&
         t.second <= 59;
}

// The civil date of a day count from 1970-01-01 (H. Hinnant's days_from_civil, inverted).
void CivilFromDays(std::int64_t days, CivilTime& t) {
  // Counts from 0000-03-01 instead: years that start in March have their leap day last. For
  // 1970-01-01, days is 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
  // monthIndex 10, which gives day 1, month 1 and year 369 + 1600 + 1.
  days += 719468;
  // Integer division truncates towards zero, so a negative count is shifted first to round down.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<std::int64_t>(days - era * 146097);
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  t.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  t.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
}

std::optional<CivilTime> FromDateCell(DateTime cell) {
  // The bound keeps the rounding and the casts to int in range; years outside 1 to 9999 that still
  // pass are refused by Valid.
  if (!std::isfinite(cell.days) || std::fabs(cell.days) > 3e6) return std::nullopt;
  // To the nearest second, so 08:29:59.9999 is the 08:30:00 the sheet shows.
  const auto seconds = static_cast<std::int64_t>(std::llround(cell.days * 86400.0));
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // A cell of -0.25 is -21600 seconds: day 0 and rest -21600 become day -1 and rest 64800, which
  // is 18:00.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  CivilTime t;
  CivilFromDays(days - 25569, t);  // 1899-12-30 is 25,569 days before 1970-01-01
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  // A cell's number is the same for a plain date and for its midnight, so both are written as a
  // date.
  t.timeOfDay = rest != 0;
  return t;
}

// Reads digits into `number`, at least `least` and at most `most` of them.
bool ReadNumber(std::string_view& text, int least, int most, int& number) {
  int count = 0;
  number = 0;
  while (count < most && count < static_cast<int>(text.size()) && Digit(text[count])) {
    number = number * 10 + (text[count] - '0');
    ++count;
  }
  // Digits are consumed even when there are too few; callers give up on false.
  text.remove_prefix(static_cast<std::size_t>(count));
  return count >= least;
}

bool Skip(std::string_view& text, std::string_view what) {
  if (!text.starts_with(what)) return false;
  text.remove_prefix(what.size());
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<CivilTime> FromText(std::string_view text) {
  text = Trimmed(text);
  CivilTime t;
  if (!ReadNumber(text, 4, 4, t.year)) return std::nullopt;
  if (Skip(text, "年")) {
    if (!ReadNumber(text, 1, 2, t.month) || !Skip(text, "月") || !ReadNumber(text, 1, 2, t.day))
      return std::nullopt;
    Skip(text, "日");
  } else {
    const char separator = text.empty() ? '\0' : text.front();
    if (separator != '-' && separator != '/') return std::nullopt;
    text.remove_prefix(1);
    // The second separator must match the first: 2024-5/1 is refused.
    if (!ReadNumber(text, 1, 2, t.month) || text.empty() || text.front() != separator)
      return std::nullopt;
    text.remove_prefix(1);
    if (!ReadNumber(text, 1, 2, t.day)) return std::nullopt;
  }
  if (!text.empty()) {
    const std::string_view before = text;
    if (!Skip(text, "T")) text = Trimmed(text);
    // 2024-05-011 arrives here with "1" left and nothing skipped, so it is refused.
    if (text.size() == before.size()) return std::nullopt;  // a time needs a separator
    if (!ReadNumber(text, 1, 2, t.hour) || !Skip(text, ":") || !ReadNumber(text, 2, 2, t.minute))
      return std::nullopt;
    if (Skip(text, ":") && !ReadNumber(text, 2, 2, t.second)) return std::nullopt;
    if (!text.empty()) return std::nullopt;
    // Set even for 00:00, so a midnight spelled out in a text keeps its time, unlike a cell's.
    t.timeOfDay = true;
  }
  return t;
}

void AppendDigits(std::string& out, int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

bool IsTimeZoneText(std::string_view text) {
  if (text == "Z") return true;
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return false;
  if (!Digit(text[1]) || !Digit(text[2]) || !Digit(text[4]) || !Digit(text[5])) return false;
  const int hours = (text[1] - '0') * 10 + (text[2] - '0');
  const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
  return hours <= 14 && minutes <= 59;
}

std::optional<std::string> KmlTimeOf(const Value& value, std::string_view timeZone) {
  std::optional<CivilTime> time;
  if (const auto* cell = std::get_if<DateTime>(&value)) time = FromDateCell(*cell);
  if (const auto* text = std::get_if<std::string>(&value)) time = FromText(*text);
  // Valid also refuses texts that parse but name no real day, such as 2024-02-30.
  if (!time || !Valid(*time)) return std::nullopt;
  std::string out;
  AppendDigits(out, time->year, 4);
  out += '-';
  AppendDigits(out, time->month, 2);
  out += '-';
  AppendDigits(out, time->day, 2);
  if (time->timeOfDay) {
    out += 'T';
    AppendDigits(out, time->hour, 2);
    out += ':';
    AppendDigits(out, time->minute, 2);
    out += ':';
    AppendDigits(out, time->second, 2);
    out += timeZone;
  }
  return out;
}

}  // namespace merrowin
