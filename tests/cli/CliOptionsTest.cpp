/*
 * Checks how the command's words become conversion options. ParseCliArguments first sorts the
 * words into CliArguments, and CliConversionOptions then turns these into typed values. Bad widths
 * therefore fail in the second step, while a bad field count passes both and fails only when its
 * value is read.
 */
#include "cli/CliOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "source/Failure.h"

namespace merrowin {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(CliOptions, WidthsFailInTheirOrderBeforeThePathsAreTested) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string failure;
  };
  // Each row holds two faults, so the message tells which one is met first: 'x' of the field width
  // before 'y' of the content width, and 'abc' before the empty paths.
  const Row rows[] = {
      {"field width read first", {"--field-width", "x", "--content-width", "y", "a.xls", "b.kml"},
       "'x' is not a valid integer value"},
      {"bad width before empty paths", {"--content-width", "abc", "", ""},
       "'abc' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliArguments arguments = ParseCliArguments(row.args);
    EXPECT_THAT([&] { (void)CliConversionOptions(arguments); },
                ThrowsMessage<Failure>(StrEq(row.failure)));
  }
}

TEST(CliOptions, NumbersAreTypedAndTheFieldCountWaits) {
  const ConversionOptions options = CliConversionOptions(ParseCliArguments(
      {"--field-width", "$FA", "--content-width", "-5", "--field-count", "junk", "--icon", "",
       "--format", "kmz", "--skip-invalid", "a.xls", "b.kml"}));
  // The dollar sign marks a hexadecimal number: $FA is 15 * 16 + 10 = 250.
  EXPECT_EQ(options.fieldWidth, 250);
  EXPECT_EQ(options.contentWidth, -5);
  ASSERT_TRUE(options.fieldCount.has_value());
  EXPECT_THAT([&] { (void)options.fieldCount->Value(); },
              ThrowsMessage<Failure>(StrEq("'junk' is not a valid integer value")));
  // An icon given as an empty word stays distinct from no icon: a present, empty string here, no
  // value in the plain case below.
  EXPECT_EQ(options.iconAddress, std::optional<std::string>(""));
  EXPECT_EQ(options.form, KmlForm::Kmz);
  EXPECT_TRUE(options.skipInvalid);
  EXPECT_EQ(options.workbookPath, "a.xls");
  EXPECT_EQ(options.outputPath, "b.kml");

  // Without the options: all of the sheet's fields, no icon, the form from OUTPUT's name.
  const ConversionOptions plain = CliConversionOptions(ParseCliArguments({"a.xls", "b.kmz"}));
  EXPECT_FALSE(plain.fieldCount.has_value());
  EXPECT_FALSE(plain.iconAddress.has_value());
  EXPECT_FALSE(plain.form.has_value());
  EXPECT_EQ(plain.fieldWidth, 100);
}

}  // namespace
}  // namespace merrowin
