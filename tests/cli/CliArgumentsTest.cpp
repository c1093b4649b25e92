/*
 * Feeds argument vectors, without a program name in front, straight into ParseCliArguments and
 * compares the returned struct or the thrown UsageError, with no process started and no file
 * opened. Widths, field count, icon and paths are compared as typed strings, because parsing
 * passes on even "$FA" or " 7" unchanged. Format and datum are different: they come back as
 * enumerators, so an unknown name is refused here already. Where a test is a table, SCOPED_TRACE
 * puts the row into the failure output, and EXPECT rather than ASSERT lets the remaining rows
 * still run.
 */
#include "cli/CliArguments.h"
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace merrowin {
namespace {

TEST(CliArguments, ReadsOptionsAsTyped) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    // Optional, because an option that was not given must stay distinct from one given as an empty
    // string; the widths need no such state, as they fall back to "100".
    std::optional<std::string> fieldCount;
    std::string fieldWidth, contentWidth;
    std::optional<std::string> icon;
    std::string workbook, output;
  };
  // A value option takes the next argument whatever it looks like, so "-5" is a width and not an
  // unknown option. After "--" nothing is an option, so "--b.kml" becomes the output. Paths are
  // counted, not inspected: two empty strings satisfy the parser, and the conversion refuses them
  // later.
  const Row rows[] = {
      {"defaults", {"a.xls", "b.kml"}, std::nullopt, "100", "100", std::nullopt, "a.xls", "b.kml"},
      {"separate values",
       {"--field-count", "2", "--field-width", "$FA", "--content-width", " 7", "a.xls", "b.kml"},
       "2", "$FA", " 7", std::nullopt, "a.xls", "b.kml"},
      {"values after equals", {"--field-width=120", "--icon=", "a.xls", "b.kml"}, std::nullopt, "120",
       "100", "", "a.xls", "b.kml"},
      {"value starting with a dash", {"--content-width", "-5", "a.xls", "b.kml"}, std::nullopt, "100",
       "-5", std::nullopt, "a.xls", "b.kml"},
      {"empty icon address", {"--icon", "", "a.xls", "b.kml"}, std::nullopt, "100", "100", "", "a.xls",
       "b.kml"},
      {"options after the paths", {"a.xls", "b.kml", "--icon", "i.png"}, std::nullopt, "100", "100",
       "i.png", "a.xls", "b.kml"},
      {"dash-named files after --", {"--", "-a.xls", "--b.kml"}, std::nullopt, "100", "100",
       std::nullopt, "-a.xls", "--b.kml"},
      {"empty paths are still paths", {"", ""}, std::nullopt, "100", "100", std::nullopt, "", ""},
      {"last value wins", {"--field-width", "1", "--field-width", "2", "a", "b"}, std::nullopt, "2",
       "100", std::nullopt, "a", "b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliArguments parsed = ParseCliArguments(row.args);
    EXPECT_EQ(parsed.action, CliArguments::Action::Convert);
    EXPECT_EQ(parsed.fieldCount, row.fieldCount);
    EXPECT_EQ(parsed.fieldWidth, row.fieldWidth);
    EXPECT_EQ(parsed.contentWidth, row.contentWidth);
    EXPECT_EQ(parsed.iconAddress, row.icon);
    EXPECT_EQ(parsed.workbook, row.workbook);
    EXPECT_EQ(parsed.output, row.output);
  }
}

// Compares the bare text of the exception; the "merrowin-cli: " prefix and the usage text that
// users see are not part of it.
TEST(CliArguments, RefusesWrongUsage) {
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  // Names and values are case-sensitive: "--Field-Width" and "KMZ" are refused though their
  // lower-case forms work, and the message quotes the option without its "=1". "--format=" does
  // carry a value, an empty one, so it is an unknown format, while "--datum" as the last argument
  // has nothing to take and needs a value.
  const Row rows[] = {
      {{}, "WORKBOOK and OUTPUT are required"},
      {{"a.xls"}, "WORKBOOK and OUTPUT are required"},
      {{"a", "b", "c"}, "unexpected argument c"},
      {{"--bogus", "a", "b"}, "unknown option --bogus"},
      {{"a", "b", "--field-width"}, "option --field-width needs a value"},
      {{"--Field-Width=1", "a", "b"}, "unknown option --Field-Width"},
      {{"--format", "KMZ", "a", "b"}, "unknown format \"KMZ\" (classic, standard or kmz)"},
      {{"--format=", "a", "b"}, "unknown format \"\" (classic, standard or kmz)"},
      {{"--skip-invalid=yes", "a", "b"}, "option --skip-invalid takes no value"},
      {{"--datum", "GCJ02", "a", "b"}, "unknown datum \"GCJ02\" (wgs84, gcj02 or bd09)"},
      {{"--datum=cgcs2000", "a", "b"}, "unknown datum \"cgcs2000\" (wgs84, gcj02 or bd09)"},
      {{"a", "b", "--datum"}, "option --datum needs a value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    try {
      ParseCliArguments(row.args);
      // Without this line a command line that is wrongly accepted would pass, since the only
      // comparison sits in the catch block.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_STREQ(error.what(), row.message);
    }
  }
}

// Left out, the format stays empty even for "b.kmz": the parser does not look at the extension, so
// later code can tell a format that was asked for from one it has to work out.
TEST(CliArguments, FormatIsNamedOrLeftToTheExtension) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::optional<KmlForm> format;
  };
  const Row rows[] = {
      {"not given", {"a.xls", "b.kmz"}, std::nullopt},
      {"classic", {"--format", "classic", "a.xls", "b.kmz"}, KmlForm::Classic},
      {"standard after equals", {"--format=standard", "a.xls", "b.kml"}, KmlForm::Standard},
      {"kmz", {"a.xls", "b", "--format", "kmz"}, KmlForm::Kmz},
      {"last one wins", {"--format=kmz", "--format=classic", "a.xls", "b"}, KmlForm::Classic},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParseCliArguments(row.args).format, row.format);
  }
}

// Unlike the format, the datum has a default, so no optional is needed: leaving it out and naming
// wgs84 give the same value.
TEST(CliArguments, DatumIsNamedOrWgs84) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    Datum datum;
  };
  const Row rows[] = {
      {"not given", {"a.xls", "b.kml"}, Datum::Wgs84},
      {"gcj02", {"--datum", "gcj02", "a.xls", "b.kml"}, Datum::Gcj02},
      {"bd09 after equals", {"a.xls", "--datum=bd09", "b.kml"}, Datum::Bd09},
      {"last one wins", {"--datum=bd09", "--datum", "wgs84", "a.xls", "b"}, Datum::Wgs84},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CliArguments parsed = ParseCliArguments(row.args);
    EXPECT_EQ(parsed.datum, row.datum);
    // The parsed datum must also survive the step into the conversion's options; otherwise it
    // would be accepted and then have no effect.
    EXPECT_EQ(CliConversionOptions(parsed).datum, row.datum);
  }
}

TEST(CliArguments, SkipInvalidIsAFlagAnywhere) {
  EXPECT_FALSE(ParseCliArguments({"a", "b"}).skipInvalid);
  // The flag takes no value, so the "a" behind it must remain the workbook and not be swallowed.
  const CliArguments before = ParseCliArguments({"--skip-invalid", "a", "b"});
  EXPECT_TRUE(before.skipInvalid);
  EXPECT_EQ(before.workbook, "a");
  EXPECT_EQ(before.output, "b");
  EXPECT_TRUE(ParseCliArguments({"a", "b", "--skip-invalid"}).skipInvalid);
  // After "--" it is a file name.
  EXPECT_EQ(ParseCliArguments({"a", "--", "--skip-invalid"}).output, "--skip-invalid");
}

// Each of these lines has fewer than two paths and would otherwise be refused with "WORKBOOK and
// OUTPUT are required", so asking for help or the version has to override that check.
TEST(CliArguments, HelpAndVersionWin) {
  EXPECT_EQ(ParseCliArguments({"a", "--help"}).action, CliArguments::Action::Help);
  EXPECT_EQ(ParseCliArguments({"-h"}).action, CliArguments::Action::Help);
  EXPECT_EQ(ParseCliArguments({"--version", "x"}).action, CliArguments::Action::Version);
}

}  // namespace
}  // namespace merrowin
