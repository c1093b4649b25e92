/*
 * Checks the text written for numbers, currency amounts, dates and whole cell values. Most tests
 * run tables of inputs against exact texts, with the locale's separators and date patterns passed
 * in. NumberText is also compared with a slow reference built on printf over many generated
 * numbers. Both must keep the same rule: fifteen significant digits, no trailing zeros, and an
 * exponent only for very small or large numbers.
 */
#include "source/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <limits>

namespace merrowin {
namespace {

// Fifteen digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and shows as 0.3.
// Notation is picked after rounding, with fixed notation from 0.0001 up to, but not including,
// 1E15. Negative zero loses its sign.
TEST(NumberText, RoundsToFifteenDigitsAndPicksNotation) {
  struct Row {
    double number;
    const char* point;
    const char* comma;
  };
  const Row rows[] = {
      {116.3975, "116.3975", "116,3975"},
      {40, "40", "40"},
      {0.1 + 0.2, "0.3", "0,3"},
      {-3.5, "-3.5", "-3,5"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3, "0.666666666666667", "0,666666666666667"},
      {0.0001, "0.0001", "0,0001"},
      {0.00009999999999999995, "0.0001", "0,0001"},  // rounding lifts it into fixed notation
      {0.00005, "5E-5", "5E-5"},
      {0.000012, "1.2E-5", "1,2E-5"},
      {1.5e20, "1.5E20", "1,5E20"},
      {1e15, "1E15", "1E15"},
      {999999999999999, "999999999999999", "999999999999999"},
      {9999999999999998, "1E16", "1E16"},  // the 16th digit carries through all fifteen
      {123456789012345678.0, "1.23456789012346E17", "1,23456789012346E17"},
      {1234567.5, "1234567.5", "1234567,5"},
      {-1e-300, "-1E-300", "-1E-300"},
      {5e-324, "4.94065645841247E-324", "4,94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308", "1,79769313486232E308"},
      {0.15, "0.15", "0,15"},
      {1.005, "1.005", "1,005"},
      {std::numeric_limits<double>::infinity(), "INF", "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF", "-INF"},
      {std::nan(""), "NAN", "NAN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.point);
    // The separator changes only the decimal mark, so texts without one are the same in both
    // columns.
    EXPECT_EQ(NumberText(row.number, "."), row.point);
    EXPECT_EQ(NumberText(row.number, ","), row.comma);
  }
}

// The amount is an integer count of ten-thousandths: 1230001 is 123.0001, and 1234500 drops its
// trailing zeros to give 123.45. INT64_MIN is included because its magnitude does not fit in a
// signed 64-bit integer, so simply negating it would overflow.
TEST(CurrencyText, WritesUpToFourDecimals) {
  struct Row {
    std::int64_t tenThousandths;
    const char* text;
  };
  const Row rows[] = {
      {1234500, "123.45"},          {10000, "1"},
      {0, "0"},                     {-5, "-0.0005"},
      {1230001, "123.0001"},        {99999999999990000, "9999999999999"},
      {INT64_MIN, "-922337203685477.5808"},
      {INT64_MAX, "922337203685477.5807"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(CurrencyText(Currency{row.tenThousandths}, "."), row.text);
  }
  EXPECT_EQ(CurrencyText(Currency{1234500}, ","), "123,45");
}

LocaleFormats IsoFormats() {
  LocaleFormats formats;
  formats.shortDatePattern = "yyyy-MM-dd";
  formats.hourLeadingZero = true;
  formats.twelveHourClock = false;
  return formats;
}

LocaleFormats UsFormats() {
  LocaleFormats formats;  // M/d/yyyy h:mm:ss AM
  return formats;
}

// Only the pattern and the designators are set; the twelve-hour clock and the hour without a
// leading zero come from the defaults.
LocaleFormats ChineseTwelveHourFormats() {
  LocaleFormats formats;
  formats.shortDatePattern = "yyyy/M/d";
  formats.designatorFirst = true;
  formats.amDesignator = "上午";
  formats.pmDesignator = "下午";
  return formats;
}

// Turns a clock time into a fraction of a day: 09:30 is 34200 / 86400, about 0.3958.
double At(double day, int hour, int minute, double second) {
  return day + (hour * 3600 + minute * 60 + second) / 86400.0;
}

TEST(DateTimeText, ShowsDateAndTimeOfTheLocale) {
  struct Row {
    const char* name;
    double days;
    LocaleFormats formats;
    const char* text;
  };
  // The time is left out when it comes to midnight after rounding, so 23:59:59.9996 becomes the
  // bare next date. Before the epoch the whole part gives the day and the size of the fraction
  // gives the time: -1.25 is day -1, 1899-12-29, at 06:00. The calendar runs from day -693593 to
  // day 2958465, and beyond it the plain number is written.
  const Row rows[] = {
      {"date only", 45000, IsoFormats(), "2023-03-15"},
      {"noon", 45000.5, IsoFormats(), "2023-03-15 12:00:00"},
      {"epoch", 0, IsoFormats(), "1899-12-30"},
      {"time without date keeps the epoch date", At(0, 9, 30, 0), IsoFormats(), "1899-12-30 09:30:00"},
      {"milliseconds round up into the second", At(45000, 14, 7, 8.9999), IsoFormats(),
       "2023-03-15 14:07:09"},
      {"rounding carries into the next day", At(45000, 23, 59, 59.9996), IsoFormats(), "2023-03-16"},
      {"milliseconds alone show no time", At(45000, 0, 0, 0.086), IsoFormats(), "2023-03-15"},
      {"before the epoch the time counts forward", -1.25, IsoFormats(), "1899-12-29 06:00:00"},
      {"leap day", 36585, IsoFormats(), "2000-02-29"},
      {"first day", -693593, IsoFormats(), "0001-01-01"},
      {"last day", 2958465, IsoFormats(), "9999-12-31"},
      {"out of the calendar falls back to the number", 3e6, IsoFormats(), "3000000"},
      {"twelve-hour afternoon", At(45000, 13, 5, 9), UsFormats(), "3/15/2023 1:05:09 PM"},
      {"twelve-hour midnight hour", At(45000, 0, 0, 1), UsFormats(), "3/15/2023 12:00:01 AM"},
      {"twelve-hour noon", 45000.5, UsFormats(), "3/15/2023 12:00:00 PM"},
      {"designator first", At(45000, 13, 5, 9), ChineseTwelveHourFormats(), "2023/3/15 下午 1:05:09"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DateTimeText(DateTime{row.days}, row.formats), row.text);
  }

  // "dd" and "MM" pad to two digits and "yy" keeps the last two of the year. The time separator is
  // set apart from the dots in the date pattern.
  LocaleFormats german = IsoFormats();
  german.shortDatePattern = "dd.MM.yy";
  german.timeSeparator = ".";
  EXPECT_EQ(DateTimeText(DateTime{At(45000, 8, 1, 2)}, german), "15.03.23 08.01.02");
}

TEST(ValueText, WritesEveryKind) {
  const LocaleFormats formats = IsoFormats();
  EXPECT_EQ(ValueText(Value{}, formats), "");
  // Markup characters pass through as they are; escaping is not part of this step.
  EXPECT_EQ(ValueText(Value{std::string("天安门 & <x>")}, formats), "天安门 & <x>");
  EXPECT_EQ(ValueText(Value{116.3975}, formats), "116.3975");
  EXPECT_EQ(ValueText(Value{Currency{25000}}, formats), "2.5");
  EXPECT_EQ(ValueText(Value{DateTime{45000}}, formats), "2023-03-15");
  EXPECT_EQ(ValueText(Value{true}, formats), "True");
  EXPECT_EQ(ValueText(Value{false}, formats), "False");
}

}  // namespace
}  // namespace merrowin

namespace merrowin {
namespace {

// The rule spelled out the slow way: 18 significant digits from printf, cut to 15 rounding
// half up, trailing zeros dropped; then fixed or exponent notation.
std::string ReferenceNumberText(double number) {
  char buffer[64];
  // The format writes one digit, the point, 17 more digits and the exponent. The next line joins
  // the digits by skipping the point at index 1, and fabs keeps a minus sign from shifting these
  // positions.
  std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(number));
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  std::string cut = digits.substr(0, 15);
  // The 16th digit alone decides the rounding.
  if (digits[15] >= '5') {
    // A carry turns trailing nines into zeros and raises the digit before them. For
    // 9999999999999998 all fifteen digits are nines, so i ends at -1, the digits become 1 and
    // fourteen zeros, and the exponent goes from 15 to 16, giving "1E16".
    int i = 14;
    while (i >= 0 && cut[i] == '9') cut[i--] = '0';
    if (i < 0) {
      cut = "1" + cut.substr(0, 14);
      ++exponent;
    } else {
      ++cut[i];
    }
  }
  // At least one digit stays, even when all of them are zero.
  cut.erase(std::max<std::size_t>(1, cut.find_last_not_of('0') + 1));
  std::string text = number < 0 ? "-" : "";
  // Uses the exponent after any carry, so a number that rounds up to 0.0001 is written in fixed
  // notation.
  if (exponent < -4 || exponent >= 15) {
    text += cut.substr(0, 1) + (cut.size() > 1 ? "." + cut.substr(1) : "") + "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    // Exponent -2 with digits 123 puts one zero after the point: 0.0123.
    text += "0." + std::string(-exponent - 1, '0') + cut;
  } else if (cut.size() <= static_cast<std::size_t>(exponent) + 1) {
    // No digits are left for a fraction, so zeros fill up to the units: 40 has the digit 4 and
    // exponent 1.
    text += cut + std::string(exponent + 1 - cut.size(), '0');
  } else {
    // Exponent 2 with digits 1163975 leaves three before the point: 116.3975.
    text += cut.substr(0, exponent + 1) + "." + cut.substr(exponent + 1);
  }
  return text;
}

TEST(NumberText, AgreesWithTheRuleOnManyValues) {
  // The fixed seed repeats the same engine output on each run, so a mismatch can be reproduced.
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> decimals(0, 17);
  std::uniform_real_distribution<double> coordinate(-180, 180);
  for (int i = 0; i < 200000; ++i) {
    double number;
    switch (i % 3) {
      case 0: {  // any bit pattern that is a finite, non-zero double
        const std::uint64_t bits = random();
        std::memcpy(&number, &bits, sizeof number);
        // Infinities and NaN have no digits for the reference to round; the fixed rows above cover
        // them.
        if (!std::isfinite(number) || number == 0) continue;
        break;
      }
      case 1:  // coordinates typed with a few decimals
        number = std::round(coordinate(random) * std::pow(10, decimals(random) % 8)) /
                 std::pow(10, decimals(random) % 8);
        break;
      default:  // sums and products that miss their decimal value
        number = coordinate(random) * 0.1 + coordinate(random) * 0.7;
        break;
    }
    // Rounding a small coordinate can give zero, which the fixed rows cover too.
    if (number == 0) continue;
    // Hexfloat shows the exact double, which fifteen digits could not tell from its neighbours.
    ASSERT_EQ(NumberText(number, "."), ReferenceNumberText(number)) << std::hexfloat << number;
  }
}

}  // namespace
}  // namespace merrowin
