/*
 * Tests both directions of coordinate text: ReadCoordinateText turns what people type into decimal
 * degrees, and DecimalDegreesText writes computed degrees. The first tables list forms that are
 * read and forms that are refused for a given axis. Later tests cover the numeric value used for
 * range checks and compare the writer with an exact reference over many generated values. Finally
 * the two are joined: the degrees read from a text must be written as the same decimal text.
 */
#include "conversion/CoordinateText.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace merrowin {
namespace {

constexpr CoordinateAxis kLon = CoordinateAxis::Longitude;
constexpr CoordinateAxis kLat = CoordinateAxis::Latitude;

TEST(CoordinateText, WritesEachTypedFormAsDecimalDegrees) {
  struct Row {
    const char* name;
    const char* text;
    CoordinateAxis axis;
    const char* decimal;
  };
  // Results have at most eight decimals, without trailing zeros. For 116°23'24.5" the sum 23 * 60
  // + 24.5 is 1404.5 seconds, and divided by 3600 that gives 0.39013889. The tie rows work at the
  // ninth decimal: 0.000018 / 3600 is exactly 0.000000005 and rounds up, while 0.0000179 falls
  // just short and gives 0. An s straight after the seconds in a text with d and m is their mark,
  // but after blank-separated parts it means south.
  const Row rows[] = {
      {"plain", "116.4074", kLon, "116.4074"},
      {"blanks around", " 116.4074 ", kLon, "116.4074"},
      {"tab, no-break and full-width blanks", "\t\u00A0116.4074\u3000", kLon, "116.4074"},
      {"plus and trailing zeros", "+116.40740", kLon, "116.4074"},
      {"minus", "-33.8688", kLat, "-33.8688"},
      {"unicode minus with blank", "\u2212 33.8688", kLat, "-33.8688"},
      {"degree sign", "116.4074°", kLon, "116.4074"},
      {"degree sign and hemisphere", "116.4074°E", kLon, "116.4074"},
      {"lower-case hemisphere after a blank", "77.0365 w", kLon, "-77.0365"},
      {"hemisphere before", "W77.0365", kLon, "-77.0365"},
      {"lower-case hemisphere before", "s33.8688", kLat, "-33.8688"},
      {"plus with north", "+39.9N", kLat, "39.9"},
      {"east prefix", "东经116.4074", kLon, "116.4074"},
      {"west prefix and blank", "西经 77.0365", kLon, "-77.0365"},
      {"north prefix", "北纬39.9042", kLat, "39.9042"},
      {"south prefix", "南纬33.8688", kLat, "-33.8688"},
      {"leading zeros", "007.5", kLat, "7.5"},
      {"no whole degrees", ".5", kLat, "0.5"},
      {"point without decimals", "116.", kLon, "116"},
      {"whole degrees", "116", kLon, "116"},
      {"outside any range still reads", "200.25", kLon, "200.25"},
      {"ninth decimal rounds up", "0.000000005", kLat, "0.00000001"},
      {"ninth decimal rounds down", "0.0000000049", kLat, "0"},
      {"negative rounding to zero loses its sign", "-0.000000004", kLat, "0"},
      {"rounding carries into the degrees", "179.999999995", kLon, "180"},
      {"rounding carries a new digit", "99.999999999", kLon, "100"},
      {"DMS with marks and hemisphere", "116°23'24.5\"E", kLon, "116.39013889"},
      {"DMS with blanks only", "116 23 24.5 E", kLon, "116.39013889"},
      {"DMS with blanks around marks", "116 ° 23 ' 24.5 \" e", kLon, "116.39013889"},
      {"DMS in Chinese", "东经116度23分24秒", kLon, "116.39"},
      {"DMS with prime marks", "116°23′24″", kLon, "116.39"},
      {"DMS with typographic quotes", "116°23’24”", kLon, "116.39"},
      {"DMS with two apostrophes", "116°23'24''", kLon, "116.39"},
      {"DMS with letters", "39d54m20s", kLat, "39.90555556"},
      {"DMS letters then hemisphere", "39d54m20sS", kLat, "-39.90555556"},
      {"blank-separated s names the south", "39 54 20 s", kLat, "-39.90555556"},
      {"DM with hemisphere before", "N39°54.5'", kLat, "39.90833333"},
      {"DM with blanks", "1 30", kLat, "1.5"},
      {"DM without a minute mark", "116°23", kLon, "116.38333333"},
      {"sign on DMS", "-12°30'0.36\"", kLat, "-12.5001"},
      {"seconds tie rounds up", "0°0'0.000018\"", kLat, "0.00000001"},
      {"seconds just below the tie", "0°0'0.0000179\"", kLat, "0"},
      {"seconds rounding carries into the degrees", "59°59'59.999999999999\"", kLat, "60"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto coordinate = ReadCoordinateText(row.text, row.axis);
    // Stops before the empty optional is dereferenced and shows the text that was refused.
    ASSERT_TRUE(coordinate.has_value()) << row.text;
    // Compares text and not a double, so a stray zero, a lost digit or a "-0" would show.
    EXPECT_EQ(coordinate->decimal, row.decimal);
  }
}

TEST(CoordinateText, RefusesWhatIsNoCoordinateOfItsColumn) {
  struct Row {
    const char* name;
    const char* text;
    CoordinateAxis axis;
  };
  // Minutes and seconds must stay below 60, and a fraction may stand in the last part alone. A
  // minus cannot be combined with a hemisphere, nor a plus with west, although "+39.9N" is read.
  // Hemisphere letters and Chinese prefixes must belong to the axis of the column, and just one of
  // them may appear.
  const Row rows[] = {
      {"empty", "", kLon},
      {"blanks only", " \u3000 ", kLon},
      {"word", "abc", kLat},
      {"decimal comma", "116,4074", kLon},
      {"exponent", "1e5", kLon},
      {"two points", "116.4.5", kLon},
      {"point only", ".", kLon},
      {"mark only", "°", kLon},
      {"hemisphere only", "E", kLon},
      {"sign only", "-", kLon},
      {"two signs", "+-5", kLon},
      {"minutes of 60", "39°60'", kLat},
      {"seconds of 60", "39°59'60\"", kLat},
      {"fractional minutes of 60", "39 60.0", kLat},
      {"minus with south", "-33.8688S", kLat},
      {"plus with west", "+77.0365W", kLon},
      {"minus with north", "-39.9N", kLat},
      {"minus with a Chinese prefix", "东经-116.4", kLon},
      {"latitude hemisphere in the longitude column", "N39.9", kLon},
      {"longitude hemisphere in the latitude column", "116.4E", kLat},
      {"Chinese latitude prefix in the longitude column", "北纬39.9", kLon},
      {"Chinese longitude prefix in the latitude column", "西经77", kLat},
      {"hemisphere before and after", "N39.9N", kLat},
      {"Chinese prefix and letter", "北纬39.9N", kLat},
      {"decimals before the minutes", "116.5°30'", kLon},
      {"point before the minutes", "116.°30'", kLon},
      {"minute mark on the degrees", "23'", kLat},
      {"seconds right after the degrees", "116°23\"", kLon},
      {"degree mark on the minutes", "116 23°", kLon},
      {"four parts", "116 23 24 25", kLon},
      {"word after the hemisphere", "39.9 North", kLat},
      {"text after the coordinate", "116°23'24\"E extra", kLon},
      {"upper-case letter mark", "116D23M", kLon},
      {"seconds with more than 20 decimals", "0 0 0.000000000000000000001", kLat},
      {"not a number", "NaN", kLat},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto coordinate = ReadCoordinateText(row.text, row.axis);
    // The message is evaluated only when the expectation fails, and then the optional does hold a
    // value to print.
    EXPECT_FALSE(coordinate.has_value()) << row.text << " read as " << coordinate->decimal;
  }
}

TEST(CoordinateText, DegreesForTheRangeCheck) {
  struct Row {
    const char* text;
    CoordinateAxis axis;
    double degrees;
  };
  // Reading does not enforce a range; the number must still show that a limit was passed. 0.1
  // seconds is 0.1 / 3600, or 0.00002778 degrees beyond 90. Degrees that are far too large come
  // back as 1e9 with their sign, as 1234567 does.
  const Row rows[] = {
      {"180", kLon, 180.0},
      {"180.00000001", kLon, 180.00000001},
      {"90°0'0.1\"S", kLat, -90.00002778},
      {"1234567", kLon, 1e9},
      {"-99999999999999999999", kLat, -1e9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto coordinate = ReadCoordinateText(row.text, row.axis);
    ASSERT_TRUE(coordinate.has_value());
    EXPECT_DOUBLE_EQ(coordinate->degrees, row.degrees);
  }
  // States directly what the range check relies on: the smallest written step beyond 180 must not
  // collapse to 180.
  EXPECT_GT(ReadCoordinateText("180.00000001", kLon)->degrees, 180.0);
}

TEST(CoordinateText, WritesComputedDegreesByTheTypedRules) {
  struct Row {
    const char* name;
    double degrees;
    const char* decimal;
  };
  // Same rules as for typed text: eight decimals, no trailing zeros and no "-0". A negative value
  // keeps its sign as long as one unit is left, so -0.000000006 becomes -0.00000001.
  const Row rows[] = {
      {"eight decimals", 121.531541859215, "121.53154186"},
      {"rounds down below the half", 31.17530398364597, "31.17530398"},
      {"trailing zeros dropped", 116.5, "116.5"},
      {"whole degrees", 116.0, "116"},
      {"negative", -33.8688, "-33.8688"},
      {"negative rounding to zero loses its sign", -0.000000004, "0"},
      {"negative zero", -0.0, "0"},
      {"smallest negative unit", -0.000000006, "-0.00000001"},
      {"rounding carries into the degrees", 179.9999999951, "180"},
      {"rounding carries a new digit", 99.999999996, "100"},
      // Computed values round their exact binary value: this one lies just below the half.
      {"binary value below the typed half", 0.123456785, "0.12345678"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DecimalDegreesText(row.degrees), row.decimal);
  }
  // Whatever path a value takes, it is written as its exact binary value rounds: swept over the
  // globe, and just beside the halves between two units, where a product with 10^8 could err.
  const auto exact = [](double degrees) {
    // Large enough for 1e300, which takes 301 digits, a point and eight decimals.
    std::array<char, 400> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), degrees,
                                   std::chars_format::fixed, 8);
    std::string text(digits.data(), end.ptr);
    // There is always a decimal point, and it stops the trimming: "100.00000000" becomes "100."
    // and then "100", so the zeros of whole degrees survive.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? std::string("0") : text;
  };
  // A fixed start value gives the same sequence in every run, so a failure can be repeated.
  std::uint64_t state = 7;
  for (int i = 0; i < 200000; ++i) {
    // Relies on unsigned arithmetic wrapping at 2^64.
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The top 53 bits divided by 2^53 give a fraction from 0 to just under 1, which is stretched
    // to the span from -180 to 180.
    const double spread = static_cast<double>(state >> 11) / 9007199254740992.0 * 360.0 - 180.0;
    // The middle between two neighbouring units of the eighth decimal: 12.345678901 gives
    // 12.345678905, or the double nearest to it.
    const double half = (std::floor(spread * 1e8) + 0.5) / 1e8;
    // Besides the spread value and the half, takes doubles right next to the half, where a
    // slightly wrong product would round the other way, and half * 5, which reaches to about 900
    // either side of zero.
    for (const double degrees :
         {spread, half, std::nextafter(half, 0.0), std::nextafter(half, 1000.0), half * 5.0}) {
      // An ASSERT ends the test at the first mismatch, where an EXPECT could print up to a
      // million; hexfloat shows the exact bits of the value.
      ASSERT_EQ(DecimalDegreesText(degrees), exact(degrees)) << std::hexfloat << degrees;
    }
  }
  // Multiplied by 10^8 this is 1e308, far beyond any integer type, so the writer needs a way that
  // does not go through one.
  ASSERT_EQ(DecimalDegreesText(1e300), exact(1e300));
  // A computed coordinate equal to a typed one is written the same.
  for (const char* text :
       {"116.4074", "-77.0365", "116°23'24.5\"E", "西经77d2m11s", "0.00000001"}) {
    SCOPED_TRACE(text);
    const auto coordinate = ReadCoordinateText(text, kLon);
    ASSERT_TRUE(coordinate.has_value());
    // Degrees computed from a typed text must lead back to its decimal form, even where the thirds
    // of minutes and seconds have no exact double.
    EXPECT_EQ(DecimalDegreesText(coordinate->degrees), coordinate->decimal);
  }
}

}  // namespace
}  // namespace merrowin
