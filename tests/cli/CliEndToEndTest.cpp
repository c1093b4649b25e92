// Runs the built merrowin-cli on fixture workbooks and reads what it wrote with a real XML
// parser, as a viewer would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "../core/TempDir.h"
#include "CliRun.h"
#include "conversion/Datum.h"

namespace merrowin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::CliRun;
using testing::Fixture;
using testing::Kml;
using testing::ParseKml;
using testing::ReadFileBytes;
using testing::RunCli;
using testing::TempDir;

// A file in no format that is read: a picture (a text file now reads as delimited text).
const std::string kNotSpreadsheetFile = std::string(MERROWIN_SOURCE_DIR) + "/docs/screenshot.png";

// Runs with no options at all, so it also fixes the defaults: a .kml output gets the classic form,
// recognisable by its KML 2.0 namespace, and the completion message goes to standard output.
TEST(CliEndToEnd, ConvertsTheExampleIntoReadableKml) {
  TempDir dir;
  const CliRun run = RunCli(dir, {std::string(MERROWIN_SOURCE_DIR) + "/examples/places.xls", dir / "out.kml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "转换完毕，欢迎使用\n");
  EXPECT_EQ(run.err, "");
  const Kml kml = ParseKml(ReadFileBytes(dir / "out.kml"));
  ASSERT_TRUE(kml.wellFormed) << kml.error;
  EXPECT_EQ(kml.rootNamespace, "http://earth.google.com/kml/2.0");
  // Stops the test here when nothing was read, because the lines below take the first element.
  ASSERT_FALSE(kml.names.empty());
  EXPECT_EQ(kml.names.size(), kml.coordinates.size());
  EXPECT_EQ(kml.names[0], "北京");
  EXPECT_EQ(kml.coordinates[0], "116.4074,39.9042,0");
  // Only these cells are required, in any order and among others, so the example may gain columns
  // without breaking the test.
  EXPECT_THAT(kml.tableCells[0], ::testing::IsSupersetOf({"名称", "北京", "经度", "116.4074"}));
}

// "$FA" and "-5" count as integers, so the run succeeds where "abc" would end it. A field count of
// 1 leaves only the first column, c1, in the table.
TEST(CliEndToEnd, OptionsReachTheDocument) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"--field-count", "1", "--field-width=$FA", "--content-width", "-5",
                                  "--icon", "pin & <star>.png", Fixture("five_columns.xls"), dir / "out.kml"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = ReadFileBytes(dir / "out.kml");
  const Kml kml = ParseKml(bytes);
  ASSERT_TRUE(kml.wellFormed) << kml.error;
  EXPECT_THAT(kml.names, ElementsAre("1", "", "6"));
  // The second record has no longitude and "mid" as its latitude. The classic form writes both as
  // they were typed, giving ",mid,0", and the exit status stays 0.
  EXPECT_THAT(kml.coordinates, ElementsAre("2,3,0", ",mid,0", "7,8,0"));
  // The icon text has to be escaped in the file, or "&" and "<star>" would break the XML; after
  // parsing it must be back exactly as typed, once for each record.
  EXPECT_THAT(kml.hrefs, ElementsAre("pin & <star>.png", "pin & <star>.png", "pin & <star>.png"));
  EXPECT_THAT(kml.tableCells[0], ElementsAre("c1", "1"));
}

// Status 1 is a conversion that could not be done, with its complete message compared; status 2 is
// wrong usage, where the table leaves the message empty and only the usage text is looked for.
TEST(CliEndToEnd, FailuresExitWithTheMessageAndWriteNothing) {
  struct Row {
    const char* name;
    std::vector<std::string> args;  // "OUT" stands for the output path
    int status;
    std::string err;
  };
  const std::string missing = "/nonexistent/none.xls";
  // Some rows fix which error comes first: with the width "1.5" and two empty paths, the width is
  // reported. Control characters from a path or a sheet name are printed as escapes such as \x1b,
  // so a message cannot send commands to the terminal that shows it. A workbook without a sheet1
  // fails instead of falling back to another sheet, and the message lists the names it has.
  const Row rows[] = {
      {"missing workbook", {missing, "OUT"}, 1,
       "Cannot open workbook \"" + missing + "\": No such file or directory.\n"},
      {"bad width", {"--field-width", "abc", Fixture("places.xls"), "OUT"}, 1,
       "'abc' is not a valid integer value.\n"},
      {"bad width before empty paths", {"--content-width", "1.5", "", ""}, 1,
       "'1.5' is not a valid integer value.\n"},
      {"empty workbook path", {"", "OUT"}, 1, "目标文件和源文件不能为空，请重试\n"},
      {"empty output path", {Fixture("places.xls"), ""}, 1, "目标文件和源文件不能为空，请重试\n"},
      {"field count beyond the fields", {"--field-count", "99", Fixture("places.xls"), "OUT"}, 1,
       "List index out of bounds (8)\n"},
      {"bad field count", {"--field-count", "x", Fixture("places.xls"), "OUT"}, 1,
       "'x' is not a valid integer value.\n"},
      // no full stop after the closing parenthesis
      {"not a spreadsheet", {kNotSpreadsheetFile, "OUT"}, 1,
       "\"" + kNotSpreadsheetFile +
           "\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)\n"},
      {"damaged .ods", {Fixture("hostile_rows.ods"), "OUT"}, 1,
       "\"" + Fixture("hostile_rows.ods") +
           "\" is damaged: the part content.xml has a row beyond row 1,048,576 at offset 846.\n"},
      {"control characters in the path", {"/nonexistent/\x1b]0;x\x07.xls", "OUT"}, 1,
       "Cannot open workbook \"/nonexistent/\\x1b]0;x\\x07.xls\": No such file or directory.\n"},
      {"control characters in a sheet name", {Fixture("control_sheet_name.xls"), "OUT"}, 1,
       "\"" + Fixture("control_sheet_name.xls") +
           "\" has no worksheet named sheet1 (its worksheets: \\x9d0;pwned\\x07\\x1bc\\x9b2J); "
           "--sheet chooses one.\n"},
      {"unknown option", {"--colour", "red", Fixture("places.xls"), "OUT"}, 2, ""},
      {"missing output argument", {Fixture("places.xls")}, 2, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = row.args;
    for (auto& arg : args) {
      // Only an argument that is exactly "OUT" is replaced, so the row with an empty output path
      // keeps its empty string.
      if (arg == "OUT") arg = dir / "out.kml";
    }
    const CliRun run = RunCli(dir, args);
    EXPECT_EQ(run.status, row.status);
    // Failures belong on standard error alone; a script that reads standard output must not see
    // part of a message or the completion line.
    EXPECT_EQ(run.out, "");
    if (row.status == 2) {
      EXPECT_THAT(run.err, HasSubstr("Usage: merrowin-cli"));
    } else {
      EXPECT_EQ(run.err, row.err);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.kml"));
  }
}

// The same usage for every format: the same sheet as .xlsx and .ods gives the .xls's KML.
TEST(CliEndToEnd, TakesEveryFormat) {
  TempDir dir;
  std::vector<std::string> documents;
  for (const char* file : {"same_sheet.xls", "same_sheet.xlsx", "same_sheet.ods"}) {
    SCOPED_TRACE(file);
    // Each format gets an output of its own, such as same_sheet.ods.kml, so a failed run cannot be
    // hidden by the document of the one before.
    const std::string output = dir / (std::string(file) + ".kml");
    const CliRun run = RunCli(dir, {Fixture(file), output});
    EXPECT_EQ(run.status, 0) << run.err;
    documents.push_back(ReadFileBytes(output));
  }
  // Three empty documents would be equal as well, so the first is checked before the others are
  // compared with it.
  EXPECT_FALSE(documents[0].empty());
  // The bytes can match without any replacement of names because the classic form, used here by
  // default, does not carry the workbook's file name; the standard form does.
  EXPECT_EQ(documents[1], documents[0]);
  EXPECT_EQ(documents[2], documents[0]);
}

TEST(CliEndToEnd, RefusesToWriteOverTheWorkbook) {
  TempDir books;
  const std::string workbook = books / "places.xls";
  // Works on a copy, so that a failure of the very check under test would destroy the copy and not
  // the fixture.
  std::filesystem::copy_file(Fixture("places.xls"), workbook);
  // The link's target is relative and is resolved from the folder that holds the link, so it
  // points to the copy whatever the working directory is.
  std::filesystem::create_symlink("places.xls", books.Path() / "link.kml");
  // A hard link is the hardest case: its path is different and there is no link to follow, so only
  // comparing the identity of the files themselves shows that it is the workbook.
  std::filesystem::create_hard_link(workbook, books.Path() / "hard.kml");
  const std::string original = ReadFileBytes(workbook);
  struct Row {
    const char* name;
    std::string output;
  };
  const Row rows[] = {
      {"the same path", workbook},
      {"symbolic link", books / "link.kml"},
      {"hard link", books / "hard.kml"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The run has a folder of its own, apart from books, so that whatever it needs there does not
    // disturb the count of entries below.
    TempDir dir;
    const CliRun run = RunCli(dir, {workbook, row.output});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "Cannot create file \"" + row.output + "\". It is the workbook being converted.\n");
    EXPECT_EQ(ReadFileBytes(workbook), original);
    // The three entries are the workbook and its two links. A fourth would be something the
    // refused run had left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(books.Path()), {}), 3)
        << "no temporary file";
  }
}

// The field count is converted only when a record needs it: "junk" passes with an empty sheet,
// whereas "x" with places.xls ends in "not a valid integer value". Checking it earlier would turn
// this success into a failure.
TEST(CliEndToEnd, WithoutRecordsTheFieldCountIsNeverRead) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"--field-count", "junk", Fixture("empty_sheet.xls"), dir / "out.kml"});
  if (run.status != 0) GTEST_FAIL() << run.err;
  const Kml kml = ParseKml(ReadFileBytes(dir / "out.kml"));
  EXPECT_TRUE(kml.wellFormed);
  EXPECT_TRUE(kml.names.empty());
}

// When the output is standard output, the completion message has to move to standard error, or it
// would end up inside the document.
TEST(CliEndToEnd, KmlOnStandardOutputStaysClean) {
  TempDir dir;
  const CliRun run = RunCli(dir, {Fixture("five_columns.xls"), "/dev/stdout"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The record without a longitude is reported after the completion message.
  EXPECT_EQ(run.err,
            "转换完毕，欢迎使用\n"
            "row 3 (): longitude is empty; latitude \"mid\" is not a coordinate\n"
            "1 record written with these coordinates as typed\n");
  // Parses everything that was printed, so a single stray line before or after the document would
  // make it ill-formed.
  const Kml kml = ParseKml(run.out);
  EXPECT_TRUE(kml.wellFormed) << kml.error;
  // The reported record is still there as the empty name in the middle. It is row 3 in the report
  // because the header is row 1 and it is the second record.
  EXPECT_THAT(kml.names, ElementsAre("1", "", "6"));
}

TEST(CliEndToEnd, FormFromTheOptionOrTheExtension) {
  struct Row {
    const char* name;
    std::vector<std::string> options;
    const char* output;
    std::string start;
  };
  // The signature that opens a ZIP archive's first entry, which is enough to tell a KMZ from plain
  // KML.
  const std::string zip = "PK\x03\x04";
  // The option beats the extension in both directions: kmz written to out.kml is an archive, and
  // classic written to out.kmz is plain KML, starting with the UTF-16 little-endian byte order
  // mark. Without an option the extension decides, in capitals too.
  const Row rows[] = {
      {"standard asked for", {"--format", "standard"}, "out.kml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
      {".KMZ means kmz", {}, "out.KMZ", zip},
      {"kmz asked for", {"--format=kmz"}, "out.kml", zip},
      {"classic asked for", {"--format=classic"}, "out.kmz", "\xFF\xFE"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = row.options;
    args.push_back(Fixture("five_columns.xls"));
    args.push_back(dir / row.output);
    const CliRun run = RunCli(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "转换完毕，欢迎使用\n");
    EXPECT_EQ(ReadFileBytes(dir / row.output).substr(0, row.start.size()), row.start);
  }
  TempDir dir;
  ASSERT_EQ(RunCli(dir, {"--format", "standard", Fixture("five_columns.xls"), dir / "s.kml"}).status, 0);
  const Kml kml = ParseKml(ReadFileBytes(dir / "s.kml"));
  ASSERT_TRUE(kml.wellFormed) << kml.error;
  EXPECT_EQ(kml.rootNamespace, "http://www.opengis.net/kml/2.2");
  // The standard form names its document after the file and its folder after the sheet, so these
  // two precede the names of the three records.
  EXPECT_THAT(kml.names, ElementsAre("five_columns.xls", "sheet1", "1", "", "6"));
  EXPECT_THAT(kml.coordinates, ElementsAre("2,3,0", "7,8,0")) << "the record without a longitude has no point";
}

TEST(CliEndToEnd, CoordinateProblemsAreReportedAndWrittenUnlessSkipped) {
  // Expected in both runs, since skipping changes only what is written. The swap is suspected only
  // where exchanging the values would help: 114.06 as a latitude beside 22.54 looks swapped, but
  // 95.2 beside 126.5 is just out of range. A latitude cannot end in W, a sign cannot be combined
  // with a letter as in "+25S", and 66 minutes are too many. Eleven of the fourteen records are
  // listed; rows 2, 3 and 8 are good.
  const std::string report =
      "row 4 (上海): longitude is empty\n"
      "row 5 (广州): latitude \"abc\" is not a coordinate\n"
      "row 6 (哈尔滨): latitude \"95.2\" is out of range -90..90\n"
      "row 7 (深圳): longitude and latitude look swapped\n"
      "row 9 (拉萨): longitude and latitude look swapped\n"
      "row 10 (西宁): longitude \"200\" is out of range -180..180\n"
      "row 11 (成都): longitude \"104°66'\" is not a coordinate\n"
      "row 12 (昆明): latitude \"+25S\" is not a coordinate\n"
      "row 13 (兰州): longitude is empty; latitude is empty\n"
      "row 14 (银川): latitude is empty\n"
      "row 15 (海口): latitude \"20.02W\" is not a coordinate\n";
  struct Row {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> names, coordinates;
    std::string last;
  };
  // Valid coordinates are written as decimals: 116°23'51"E is 116 + 23/60 + 51/3600 = 116.3975,
  // and 39 54 31.32 N is 39.9087. Reported ones keep their text, so 成都 stays "104°66'". The
  // latitude of 银川 is three blanks, which counts as empty in the report but is still written as
  // blanks.
  const Row rows[] = {
      {"written as typed",
       {},
       {"北京", "天津", "上海", "广州", "哈尔滨", "深圳", "重庆", "拉萨", "西宁", "成都", "昆明",
        "兰州", "银川", "海口"},
       {"116.3975,39.9087,0", "117.2,39.13,0", ",31.23,0", "113.26,abc,0", "126.5,95.2,0",
        "22.54,114.06,0", "106.55,29.56,0", "N29.65,E91.1,0", "200,36.6,0", "104°66',30.57,0",
        "-102.7,+25S,0", ",,0", "106.23,   ,0", "110.35,20.02W,0"},
       "11 records written with these coordinates as typed\n"},
      {"skipped",
       {"--skip-invalid"},
       {"北京", "天津", "重庆"},
       {"116.3975,39.9087,0", "117.2,39.13,0", "106.55,29.56,0"},
       "11 records left out\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = row.options;
    args.push_back(Fixture("coordinate_problems.xls"));
    args.push_back(dir / "out.kml");
    const CliRun run = RunCli(dir, args);
    // Problems with coordinates never make the run fail, whether the records are written or left
    // out; a caller has to read standard error to learn of them.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "转换完毕，欢迎使用\n");
    // Only the closing line tells the two runs apart: it counts the same 11 records as written or
    // as left out.
    EXPECT_EQ(run.err, report + row.last);
    const Kml kml = ParseKml(ReadFileBytes(dir / "out.kml"));
    ASSERT_TRUE(kml.wellFormed) << kml.error;
    EXPECT_EQ(kml.names, row.names);
    EXPECT_EQ(kml.coordinates, row.coordinates);
    // The description table keeps what was typed, as HTML text.
    EXPECT_THAT(kml.tableCells[0], ElementsAre("名称", "北京", "经度", "116°23&#39;51&quot;E",
                                               "纬度", "39 54 31.32 N"));
  }
}

// "lon,lat,0" as a point, whatever the C library's locale.
LonLat PointOf(const std::string& coordinates) {
  // Takes a finished coordinates text with a number in both places. The first parse stops at the
  // comma and the second starts one character later, so "116.4074,39.9042,0" gives 116.4074 and
  // 39.9042, and the trailing 0 is not read.
  LonLat point;
  const char* end = coordinates.data() + coordinates.size();
  const auto longitude = std::from_chars(coordinates.data(), end, point.longitude);
  std::from_chars(longitude.ptr + 1, end, point.latitude);
  return point;
}

TEST(CliEndToEnd, DatumMovesPointsInChinaAndSaysHowFar) {
  TempDir dir;
  const std::string example = std::string(MERROWIN_SOURCE_DIR) + "/examples/places.xls";
  // The baseline run gives no datum, which means WGS-84 and therefore no shift, so its points are
  // the ones the later runs start from.
  ASSERT_EQ(RunCli(dir, {example, dir / "typed.kml"}).status, 0);
  const Kml typed = ParseKml(ReadFileBytes(dir / "typed.kml"));
  ASSERT_FALSE(typed.coordinates.empty());
  struct Row {
    const char* option;
    Datum datum;
    const char* named;
  };
  const Row rows[] = {{"gcj02", Datum::Gcj02, "GCJ-02"}, {"bd09", Datum::Bd09, "BD-09"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.option);
    const CliRun run = RunCli(dir, {"--datum", row.option, example, dir / "moved.kml"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Kml moved = ParseKml(ReadFileBytes(dir / "moved.kml"));
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(moved.coordinates.size(), typed.coordinates.size());
    // The table shows what the user typed, so changing the datum must move the point and leave
    // every cell alone.
    EXPECT_EQ(moved.tableCells, typed.tableCells);
    std::size_t inChina = 0;
    double farthest = 0;
    for (std::size_t i = 0; i < typed.coordinates.size(); ++i) {
      const LonLat given = PointOf(typed.coordinates[i]);
      const LonLat written = PointOf(moved.coordinates[i]);
      if (!InChinaRegion(given)) {
        // Outside the region nothing is converted, and the text itself is compared, so not even
        // the last digit may change.
        EXPECT_EQ(moved.coordinates[i], typed.coordinates[i]);
        continue;
      }
      ++inChina;
      farthest = std::max(farthest, DistanceMetres(given, written));
      // Turns the written WGS-84 point back into the source datum, which must lead to the point
      // that was given. The tolerance of 2e-8 degrees is about 2 mm on the ground, far below the
      // shift being checked.
      const LonLat back = FromWgs84(row.datum, written.longitude, written.latitude);
      EXPECT_NEAR(back.longitude, given.longitude, 2e-8) << typed.names[i];
      EXPECT_NEAR(back.latitude, given.latitude, 2e-8) << typed.names[i];
    }
    // More than one point makes the plural "points" in the expected line right, and shows that the
    // loop has compared points that really are converted.
    ASSERT_GT(inChina, 1u);
    const std::string said = "转换完毕，欢迎使用\nconverted " + std::to_string(inChina) +
                             " points from " + row.named + " to WGS-84; largest shift ";
    // These two are assertions because the loop below depends on them: the first makes said.size()
    // the place where the number starts, and the second ensures there is a blank to stop at.
    ASSERT_THAT(run.out, ::testing::StartsWith(said));
    ASSERT_THAT(run.out, ::testing::EndsWith(" m\n"));
    // Measured from the unrounded point: the same metre, or the next at a half.
    double metres = 0;
    for (std::size_t at = said.size(); run.out[at] != ' '; ++at) {
      // Reads the number digit by digit and passes over the commas that group thousands: "1,234"
      // goes through 1, 12 and 123 to 1234.
      if (run.out[at] != ',') metres = metres * 10 + (run.out[at] - '0');
    }
    // Printing whole metres can be off by up to 0.5; the rest allows for the coordinates in the
    // file being rounded themselves.
    EXPECT_LE(std::abs(metres - farthest), 0.51);
  }

  // With the KML on standard output, the line joins the completion message on standard error.
  const CliRun toStandardOutput = RunCli(dir, {"--datum=gcj02", example, "/dev/stdout"});
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_THAT(toStandardOutput.err, ::testing::StartsWith("转换完毕，欢迎使用\nconverted "));
  // The extra line about the shift must not reach the document either.
  EXPECT_TRUE(ParseKml(toStandardOutput.out).wellFormed);

  // The spelling in the report, GCJ-02, is not a value of the option. It is refused as wrong usage
  // before anything is converted, so no output file appears.
  const CliRun wrong = RunCli(dir, {"--datum", "gcj-02", example, dir / "wrong.kml"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_THAT(wrong.err, ::testing::StartsWith(
                             "merrowin-cli: unknown datum \"gcj-02\" (wgs84, gcj02 or bd09)\n\n"
                             "Usage: merrowin-cli"));
  EXPECT_FALSE(std::filesystem::exists(dir / "wrong.kml"));
}

// A KMZ has to pack the icon, so a missing picture ends the run, whereas a KML only refers to it
// and accepts a name that does not exist. The relative name is looked for in the output's folder
// and not beside the workbook, as the path in the message shows.
TEST(CliEndToEnd, MissingKmzIconFailsAndWritesNothing) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"--icon", "pin.png", Fixture("five_columns.xls"), dir / "out.kmz"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Cannot find icon file \"" + dir / "pin.png" + "\".\n");
  // The failure must leave no archive behind, not even one without its icon.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.kmz"));
}

// Help that was asked for goes to standard output with status 0; the same usage text after a
// mistake goes to standard error with status 2.
TEST(CliEndToEnd, HelpAndVersion) {
  TempDir dir;
  const CliRun help = RunCli(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("Usage: merrowin-cli [OPTIONS] WORKBOOK OUTPUT"));
  EXPECT_THAT(help.out, HasSubstr("--format FORM"));
  // The leading blanks and the gap before the description are part of the text, so this also
  // checks the alignment of the option list.
  EXPECT_THAT(help.out, HasSubstr("  --skip-invalid      leave out the records whose coordinates"));
  EXPECT_THAT(help.out, HasSubstr("  --datum DATUM       the datum"));
  const CliRun version = RunCli(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  // Only the program's name is compared, so a new version number does not break the test.
  EXPECT_THAT(version.out, ::testing::StartsWith("merrowin-cli "));
}

}  // namespace
}  // namespace merrowin
