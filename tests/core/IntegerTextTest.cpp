/*
 * Pins the integer syntax that ParseIntegerText accepts, the decimal text IntegerText produces,
 * and the moment at which DeferredInteger reports bad text. Parsing rejects text by throwing a
 * Failure that quotes the input, and DeferredInteger gives the same message, but from Value()
 * instead of its constructor.
 */
#include "conversion/IntegerText.h"

#include <gtest/gtest.h>

#include <optional>

#include "source/Failure.h"

namespace merrowin {
namespace {

TEST(IntegerText, ParsesWhatTheWindowAccepts) {
  struct Row {
    const char* text;
    std::optional<std::int32_t> expected;  // nullopt: must fail
  };
  // Spaces may lead but not trail, and a tab is refused. Hexadecimal text is a 32-bit pattern of
  // up to eight significant digits: $FFFFFFFF is 4294967295, which minus 2^32 gives -1. Decimal
  // text has no such wrapping, so 2147483648 fails.
  const Row rows[] = {
      {"100", 100},
      {"0", 0},
      {"007", 7},
      {"   42", 42},
      {"+5", 5},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$FA", 250},
      {"xff", 255},
      {"Xff", 255},
      {"0x1f", 31},
      {"0XaB", 171},
      {"$FFFFFFFF", -1},
      {"$000000000FF", 255},  // leading zeros do not count as significant digits
      {"$100000000", std::nullopt},
      {"-$80000000", INT32_MIN},  // wraps instead of overflowing
      {"-$1", -1},
      {"+$10", 16},
      {" -0x10", -16},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12 ", std::nullopt},
      {"\t12", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$G", std::nullopt},
      {"0x$1", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    if (row.expected) {
      EXPECT_EQ(ParseIntegerText(row.text), *row.expected);
    } else {
      try {
        ParseIntegerText(row.text);
        ADD_FAILURE() << "accepted";
      } catch (const Failure& failure) {
        // The quoted text is the input unchanged, with its spaces.
        EXPECT_EQ(failure.what(), "'" + std::string(row.text) + "' is not a valid integer value");
      }
    }
  }
}

TEST(IntegerText, WritesPlainDecimal) {
  EXPECT_EQ(IntegerText(200), "200");
  EXPECT_EQ(IntegerText(-7), "-7");
  EXPECT_EQ(IntegerText(INT32_MIN), "-2147483648");
}

TEST(DeferredInteger, FailsOnlyWhenTheValueIsAskedFor) {
  EXPECT_EQ(DeferredInteger("0x10").Value(), 16);
  const DeferredInteger bad(" 3 ");  // constructing it must not throw
  // Asking twice shows that the failure is repeated and not replaced by some default after the
  // first throw.
  for (int ask = 0; ask < 2; ++ask) {
    try {
      bad.Value();
      ADD_FAILURE() << "accepted";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "' 3 ' is not a valid integer value");
    }
  }
}

}  // namespace
}  // namespace merrowin
