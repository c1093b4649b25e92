// The sheet, the columns and the reading of delimited text as merrowin-cli's options choose
// them, and the bad choices it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "CliRun.h"

namespace merrowin {
namespace {

using testing::CliRun;
using ::testing::ElementsAre;
using testing::Fixture;
using ::testing::HasSubstr;
using testing::Kml;
using testing::ParseKml;
using testing::ReadFileBytes;
using testing::RunCli;
using testing::TempDir;

std::string CsvFixture(const std::string& name) {
  return std::string(MERROWIN_CSV_FIXTURE_DIR) + "/" + name;
}

// A file of `bytes` in `dir`, by its path.
std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir / name;
  // Binary mode keeps the line breaks and the non-UTF-8 bytes as given. The stream is a temporary
  // that closes at the end of this statement, so the file is complete before its path is handed to
  // the program.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The order the users have: number, name, latitude, longitude.
const std::string kReordered =
    "序号,名称,纬度,经度\n1,北京,39.9042,116.4074\n2,上海,31.2304,121.4737\n";

// Names come one to a line in workbook order. Delimited text counts as a single sheet named after
// its file without the extension, and a workbook with no worksheet to list is a success with empty
// output, not an error.
TEST(CliChoices, ListsTheSheetsOfEveryFormat) {
  struct Row {
    std::string file;
    std::string out;
  };
  const std::vector<Row> rows = {
      {Fixture("data_sheet.xls"), "Data\nOther\n"},
      {Fixture("kinds.xlsx"), "Data\nSHEET1\n"},
      {Fixture("cells.ods"), "Other\nsheet1\n"},
      {CsvFixture("gbk.csv"), "gbk\n"},
      {Fixture("charts_only.xls"), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    TempDir dir;
    const CliRun run = RunCli(dir, {"--list-sheets", row.file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, "");
  }
}

// The same sheet chosen by name, by other letters or by number gives the default's bytes.
TEST(CliChoices, TheSheetByNameOrNumber) {
  TempDir dir;
  // The run without --sheet sets the expected bytes. It takes sheet1 although that is the
  // workbook's second sheet, after 说明, which is why the number 2, counted from 1, must give the
  // same document.
  const CliRun plain = RunCli(dir, {Fixture("places.xls"), dir / "plain.kml"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string expected = ReadFileBytes(dir / "plain.kml");
  for (const char* sheet : {"sheet1", "SHEET1", "2"}) {
    SCOPED_TRACE(sheet);
    const CliRun run = RunCli(dir, {"--sheet", sheet, Fixture("places.xls"), dir / "out.kml"});
    // Every pass writes the same out.kml, so this status check is what catches a run that fails
    // and leaves the previous pass's file to be compared.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(dir / "out.kml"), expected);
  }
}

// These choices are well formed but do not fit the file, so they can be refused only once it is
// looked at. They share status 2 with wrong usage, yet the whole of standard error is compared,
// and it holds no usage text.
TEST(CliChoices, BadChoicesExitWithStatusTwoNamingWhatThereIs) {
  struct Row {
    const char* name;
    std::vector<std::string> args;  // "OUT" stands for the output path, "REORDERED" for a CSV
    std::string err;
  };
  // Numbers that are out of range are treated like unknown names: "3" with two sheets and "5" with
  // four columns are quoted back, followed by what there is. In "名称,备注" the first column exists,
  // so the message names only the second.
  const std::vector<Row> rows = {
      {"sheet by name",
       {"--sheet", "工作表1", Fixture("places.xls"), "OUT"},
       "Sheet \"工作表1\" not found; the sheets are: 说明, sheet1.\n"},
      {"sheet by number",
       {"--sheet=3", Fixture("places.xls"), "OUT"},
       "Sheet \"3\" not found; the sheets are: 说明, sheet1.\n"},
      {"name column",
       {"--name-column", "名字", "REORDERED", "OUT"},
       "Column \"名字\" not found; the columns are: 序号, 名称, 纬度, 经度.\n"},
      {"column number",
       {"--latitude-column", "5", "REORDERED", "OUT"},
       "Column \"5\" not found; the columns are: 序号, 名称, 纬度, 经度.\n"},
      {"combined column",
       {"--coordinates-column", "坐标", "REORDERED", "OUT"},
       "Column \"坐标\" not found; the columns are: 序号, 名称, 纬度, 经度.\n"},
      // the place's columns are guessed first, as no option chooses them
      {"description column",
       {"--columns", "名称,备注", "REORDERED", "OUT"},
       "merrowin-cli: columns guessed from the header: name 名称, longitude 经度, latitude 纬度\n"
       "Column \"备注\" not found; the columns are: 序号, 名称, 纬度, 经度.\n"},
      {"encoding",
       {"--encoding", "NO-SUCH", "REORDERED", "OUT"},
       "\"REORDERED\" cannot be read: there is no text encoding named \"NO-SUCH\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    // Written for every row, including those that read places.xls, so that the replacement below
    // always has a path to put in.
    const std::string reordered = WriteFile(dir, "reordered.csv", kReordered);
    std::vector<std::string> args = row.args;
    for (auto& arg : args) {
      // Only an argument that equals the placeholder is replaced; one that merely contains it,
      // such as "--option=OUT", would reach the program as it is.
      if (arg == "OUT") arg = dir / "out.kml";
      if (arg == "REORDERED") arg = reordered;
    }
    const CliRun run = RunCli(dir, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::string err = row.err;
    if (const auto at = err.find("REORDERED"); at != std::string::npos) {
      // The 9 is the length of "REORDERED". One replacement is enough, as no expected message
      // holds the word more than once, and only the encoding row holds it at all.
      err.replace(at, 9, reordered);
    }
    EXPECT_EQ(run.err, err);
    // A refused choice must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.kml"));
  }
}

TEST(CliChoices, WrongValuesAreWrongUsage) {
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  // The test creates neither a.csv nor b.kml, so these refusals come from the arguments alone. An
  // empty encoding is caught here, while a name such as "NO-SUCH" is refused only when the file is
  // read. --list-sheets takes one path, which makes b.kml the unexpected argument rather than an
  // output.
  const std::vector<Row> rows = {
      {{"--coordinate-order", "xy", "a.csv", "b.kml"},
       "unknown coordinate order \"xy\" (lonlat or latlon)"},
      {{"--delimiter", ";;", "a.csv", "b.kml"},
       "the delimiter must be one ASCII character other than a quote or a line break, or tab"},
      {{"--delimiter", "\"", "a.csv", "b.kml"},
       "the delimiter must be one ASCII character other than a quote or a line break, or tab"},
      {{"--encoding=", "a.csv", "b.kml"}, "option --encoding needs an encoding name"},
      {{"--coordinates-column", "2", "--latitude-column", "3", "a.csv", "b.kml"},
       "--coordinates-column cannot be given with --longitude-column or --latitude-column"},
      {{"--columns", "1", "--field-count", "2", "a.csv", "b.kml"},
       "--columns cannot be given with --field-count"},
      {{"--list-sheets", "a.xls", "b.kml"}, "unexpected argument b.kml"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    TempDir dir;
    const CliRun run = RunCli(dir, row.args);
    EXPECT_EQ(run.status, 2);
    // The message must be a line of its own directly after the program's name; the usage text that
    // follows it is checked only by its beginning, so new options do not break this test.
    EXPECT_THAT(run.err, ::testing::StartsWith(std::string("merrowin-cli: ") + row.message + "\n"));
    EXPECT_THAT(run.err, HasSubstr("Usage: merrowin-cli"));
  }
}

// Mixes both ways of naming a column. The name is column 2, 名称, and " 经度 " still finds its header
// despite the blanks around it.
TEST(CliChoices, ColumnsChosenByHeaderOrNumber) {
  TempDir dir;
  const std::string reordered = WriteFile(dir, "reordered.csv", kReordered);
  const CliRun run =
      RunCli(dir, {"--name-column", "2", "--longitude-column", " 经度 ", "--latitude-column",
                   "纬度", "--columns", "经度,1", reordered, dir / "out.kml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");  // chosen, so nothing is guessed
  const Kml kml = ParseKml(ReadFileBytes(dir / "out.kml"));
  ASSERT_TRUE(kml.wellFormed) << kml.error;
  EXPECT_THAT(kml.names, ElementsAre("北京", "上海"));
  EXPECT_THAT(kml.coordinates, ElementsAre("116.4074,39.9042,0", "121.4737,31.2304,0"));
  // The cells alternate header and value in the order given to --columns, not in file order: 经度
  // comes first, then column 1, which is 序号. The columns not listed are absent, even though the
  // name and latitude were taken from them.
  EXPECT_THAT(kml.tableCells[0], ElementsAre("经度", "116.4074", "序号", "1"));
}

// The same three cells are read in both orders. KML puts the longitude first, so
// "116.397428,39.90923" is written unchanged as lonlat, whereas latlon takes 116.397428 as the
// latitude and writes "39.90923,116.397428,0".
TEST(CliChoices, OneColumnHoldingBothCoordinates) {
  struct Row {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> coordinates;
  };
  const std::vector<Row> rows = {
      {"lonlat by default",
       {"--coordinates-column", "坐标"},
       {"116.397428,39.90923,0", "121.4901,31.2397,0", "120.15,30.25,0"}},
      {"latlon when told",
       {"--coordinates-column=2", "--coordinate-order", "latlon"},
       {"39.90923,116.397428,0", "31.2397,121.4901,0", "30.25,120.15,0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    // A comma, a full-width comma and a blank between the numbers.
    const std::string csv = WriteFile(
        dir, "pairs.csv",
        "名称,坐标\n天安门,\"116.397428,39.90923\"\n外滩,121.4901，31.2397\n西湖,120.15 30.25\n");
    std::vector<std::string> args = row.options;
    args.push_back(csv);
    args.push_back(dir / "out.kml");
    const CliRun run = RunCli(dir, args);
    // Holds for the latlon row too: latitudes such as 116.397428 are reported, but the records are
    // still written and the run succeeds.
    ASSERT_EQ(run.status, 0) << run.err;
    const Kml kml = ParseKml(ReadFileBytes(dir / "out.kml"));
    EXPECT_THAT(kml.names, ElementsAre("天安门", "外滩", "西湖"));
    EXPECT_EQ(kml.coordinates, row.coordinates);
    // In that order the latitudes are out of range, and reported so.
    EXPECT_EQ(run.err.empty(), row.coordinates[0].starts_with("116"));
  }
}

// With no column options the header decides, and the user is told which columns were taken. The
// latitude stands before the longitude in this file, so the expected coordinates show that the
// guess goes by header and not by position.
TEST(CliChoices, GuessedColumnsAreSaidOnStandardError) {
  TempDir dir;
  const std::string reordered = WriteFile(dir, "reordered.csv", kReordered);
  const CliRun run = RunCli(dir, {reordered, dir / "out.kml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "merrowin-cli: columns guessed from the header: name 名称, longitude 经度, latitude "
            "纬度\n");
  const Kml kml = ParseKml(ReadFileBytes(dir / "out.kml"));
  EXPECT_THAT(kml.names, ElementsAre("北京", "上海"));
  EXPECT_THAT(kml.coordinates, ElementsAre("116.4074,39.9042,0", "121.4737,31.2304,0"));
}

TEST(CliChoices, DelimitedTextReadAsTold) {
  TempDir dir;
  // The header and the record are split only at "|", so a run that kept to commas would see a
  // single column and find no coordinates.
  const std::string piped = WriteFile(dir, "piped.txt", "名称|经度|纬度\n北京|116.4|39.9\n");
  const CliRun told = RunCli(dir, {"--delimiter", "|", piped, dir / "a.kml"});
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_THAT(ParseKml(ReadFileBytes(dir / "a.kml")).coordinates, ElementsAre("116.4,39.9,0"));

  // Latin-1 is no encoding a file is known by: without the option its bytes read as GB18030.
  const std::string latin =
      WriteFile(dir, "latin.tsv", "Ort\tL\xE4nge\tBreite\nZ\xFCrich\t8.54\t47.37\n");
  // In ISO-8859-1 the bytes E4 and FC are ä and ü. No column option is given, so the header
  // decoded as "Länge" also has to be recognised: 8.54 beneath it becomes the longitude.
  const CliRun named =
      RunCli(dir, {"--encoding", "ISO-8859-1", "--delimiter=tab", latin, dir / "b.kml"});
  ASSERT_EQ(named.status, 0) << named.err;
  const Kml kml = ParseKml(ReadFileBytes(dir / "b.kml"));
  EXPECT_THAT(kml.names, ElementsAre("Zürich"));
  EXPECT_THAT(kml.coordinates, ElementsAre("8.54,47.37,0"));
  // A wrong guess of the encoding is no failure: the run still succeeds with status 0, and only
  // the name comes out different, which is what the option is there to prevent.
  const CliRun guessed = RunCli(dir, {latin, dir / "c.kml"});
  ASSERT_EQ(guessed.status, 0) << guessed.err;
  EXPECT_THAT(ParseKml(ReadFileBytes(dir / "c.kml")).names, ::testing::Not(ElementsAre("Zürich")));
}

// Delimited text converts as the same workbook does: the GBK and UTF-16 files give the
// UTF-8 one's document.
TEST(CliChoices, EveryEncodingConvertsAlike) {
  TempDir dir;
  std::vector<std::string> documents;
  for (const char* file : {"utf8.csv", "utf8_bom.csv", "gbk.csv", "utf16le.csv"}) {
    SCOPED_TRACE(file);
    const CliRun run = RunCli(dir, {"--format", "standard", CsvFixture(file), dir / "out.kml"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Silence here means that no columns had to be guessed and no coordinate was reported, in any
    // of the encodings.
    EXPECT_EQ(run.err, "");
    std::string document = ReadFileBytes(dir / "out.kml");
    // The document is named after the file, its folder after the sheet, named after the file.
    const std::string stem = std::string(file).substr(0, std::string(file).find('.'));
    // Makes the documents comparable by removing the one thing that must differ. For gbk.csv,
    // ">gbk.csv<" and then ">gbk<" become ">FILE<". The angle brackets limit this to whole element
    // texts, so the same letters inside other text stay.
    for (const std::string& name : {std::string(file), stem}) {
      // Each replacement removes a match and "FILE" never forms a new one, so the search runs out
      // and the loop ends. The + 1 skips the ">" that belongs to the tag.
      for (std::size_t at; (at = document.find(">" + name + "<")) != std::string::npos;) {
        document.replace(at + 1, name.size(), "FILE");
      }
    }
    documents.push_back(document);
  }
  // Four documents that are wrong in the same way would still be equal, so one known point is
  // looked for first.
  EXPECT_THAT(documents[0], HasSubstr("<coordinates>116.397428,39.90923,0</coordinates>"));
  for (std::size_t i = 1; i < documents.size(); ++i) EXPECT_EQ(documents[i], documents[0]);
}

}  // namespace
}  // namespace merrowin
