/*
 * Runs RunConversion from its options and a record source through to the finished file, then
 * checks the outcome, the failure text and what is left on disk. The fixture fills a small
 * in-memory source and points the options into a temporary directory; a test changes some
 * settings, calls Run and reads the bytes back. Tests that need a throwing read, a file identity
 * or a count of moves pass a StubSource to RunConversion themselves. Large documents are compared
 * with ones built again through the conversion library's own builder functions. Several tests fix
 * the order of failures and that a failed run leaves an old file as it was.
 */
#include "conversion/ConversionCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>

#include "conversion/FieldTypes.h"
#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"
#include "conversion/StandardKml.h"
#include "source/Failure.h"
#include "RecordedProgress.h"
#include "Tables.h"
#include "TempDir.h"

namespace merrowin {
namespace {

using ::testing::HasSubstr;
using testing::Fill;
using testing::ReadFileBytes;
using testing::TempDir;

using Status = ConversionOutcome::Status;

// Three fields and `records` records whose every text is "1"; `onRead` runs before each field
// is read, and the records claim to come from `openedFile`.
class StubSource : public RecordSource {
 public:
  explicit StubSource(int records) : records_(records) {}
  int FieldCount() const override { return 3; }
  std::string FieldDisplayName(int) const override { return "f"; }
  std::string FieldText(int) const override {
    // Calling an empty std::function throws std::bad_function_call, so a stub without a hook has
    // to skip the call.
    if (onRead) onRead();
    return "1";
  }
  // Goes through FieldText, so the hook runs for typed reads too, and the value is the text "1"
  // rather than a number.
  Value FieldValue(int field) const override { return FieldText(field); }
  int RecordCount() const override { return records_; }
  // Rewinding leaves `moves` alone, so the count covers the stub's whole life and not just the
  // last pass.
  void MoveFirst() override {}
  void MoveNext() override { ++moves; }
  std::optional<FileIdentity> OpenedFile() const override { return openedFile; }

  std::function<void()> onRead;
  // Stays none unless a test sets it, and then no output path can be matched with the source's
  // file.
  std::optional<FileIdentity> openedFile;
  int moves = 0;  // records built so far

 private:
  int records_;
};

// The written file back as UTF-8, for the ASCII and Chinese texts these tests use.
std::string WrittenText(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  std::u16string units;
  // Starts at 2 to step over the two-byte mark at the front. The test on i + 1 drops an odd last
  // byte and also ends the loop at once for an empty file.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first. Each byte goes through unsigned char because a negative char would
    // be sign-extended and spoil the other half. The shift binds tighter than the |, so the bytes
    // 29 59 give 0x5929, which is 天.
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  std::string text;
  // Each unit is encoded alone, which is right for characters that need no surrogate pair.
  for (char16_t u : units) {
    if (u < 0x80) {
      text += static_cast<char>(u);
    } else if (u < 0x800) {
      text += static_cast<char>(0xC0 | (u >> 6));
      text += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // Three bytes carry 4, 6 and 6 bits: 0x5929 becomes E5 A4 A9.
      text += static_cast<char>(0xE0 | (u >> 12));
      text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return text;
}

// Holds a ready-to-run conversion of two records with three fields. GoogleTest makes a new fixture
// for each test, so changed options, records and files do not reach the next one.
class ConversionCommand : public ::testing::Test {
 protected:
  // The source's name matters: it opens the message that a closed source gives, "mainCore: Cannot
  // perform this operation on a closed dataset".
  ConversionCommand() : source_("mainCore") {
    Fill(source_, {"名称", "经度", "纬度"},
         {{std::string("天安门"), 116.3975, 39.9087}, {std::string("外滩"), 121.4903, 31.2397}});
    options_.fieldCount = 3;
    // The fixture creates no file of this name. The records come from source_, so here the path
    // just has to be non-empty.
    options_.workbookPath = "places.xls";
    options_.outputPath = dir_ / "out.kml";
  }

  // Runs the command; returns the failure's message, or "" when it succeeded.
  std::string Run() {
    // Clears the previous result first, so that a second run which fails cannot leave the first
    // run's outcome to be checked.
    outcome_.reset();
    try {
      // Only Failure is caught below; any other exception leaves Run and fails the test.
      outcome_ = RunConversion(options_, source_);
    } catch (const Failure& failure) {
      return failure.what();
    }
    // Empty paths also end here, because they are returned as a status and not thrown. A test that
    // must tell the two apart checks outcome_->status as well.
    return {};
  }

  bool Written() const { return std::filesystem::exists(options_.outputPath); }

  // Declared before the other members and so destroyed after them.
  TempDir dir_;
  MemoryRecordSource source_;
  ConversionOptions options_;
  std::optional<ConversionOutcome> outcome_;  // none after a failure
};

TEST_F(ConversionCommand, WritesEveryRecordAndReportsCompletion) {
  EXPECT_EQ(Run(), "");
  // An ASSERT leaves the test here, before the empty optional would be dereferenced.
  ASSERT_TRUE(outcome_);
  EXPECT_EQ(outcome_->status, Status::Converted);
  EXPECT_EQ(OutcomeMessage(*outcome_), "转换完毕，欢迎使用");
  const std::string kml = WrittenText(options_.outputPath);
  EXPECT_THAT(kml, HasSubstr("<name>天安门</name>"));
  // The closing tags belong to the expected text, which shows that the second record is the last
  // thing in the folder.
  EXPECT_THAT(kml, HasSubstr("<coordinates>121.4903,31.2397,0</coordinates></Point></Placemark></Folder></kml>"));
  // Records count from 0, so 1 is the second of two: the command does not step past the end.
  EXPECT_EQ(source_.CurrentRecord(), 1) << "the last record stays current";

  // The command rewinds, so a second run writes the same file.
  const std::string first = ReadFileBytes(options_.outputPath);
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(ReadFileBytes(options_.outputPath), first);
}

TEST_F(ConversionCommand, RecordsWithCoordinateProblemsAreReportedAndSkippedOnRequest) {
  // The second record lacks a longitude. The third gives its position in degrees and minutes, and
  // 9/60 and 15/60 turn it into 120.15 and 30.25.
  Fill(source_, {"名称", "经度", "纬度"},
       {{std::string("天安门"), 116.3975, 39.9087},
        {std::string("外滩"), Value{}, 31.2397},
        {std::string("西湖"), std::string("东经120°9'"), std::string("北纬30°15'")}});
  // The second record is reported under the number 3, two more than its zero-based index.
  const RecordProblem emptyLongitude{
      3, "外滩", {{CoordinateProblemKind::Empty, CoordinateAxis::Longitude, {}}}};
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "written");
    options_.skipInvalid = skip;
    EXPECT_EQ(Run(), "");
    ASSERT_TRUE(outcome_);
    EXPECT_EQ(outcome_->status, Status::Converted);
    // The problem is reported in both modes; skipInvalid decides just whether the placemark is
    // written.
    EXPECT_EQ(outcome_->coordinateProblems, std::vector<RecordProblem>{emptyLongitude});
    const std::string kml = WrittenText(options_.outputPath);
    // One comparison serves both modes: the name must be absent when skip is true and present when
    // it is false.
    EXPECT_EQ(kml.find("<name>外滩</name>") == std::string::npos, skip);
    EXPECT_THAT(kml, HasSubstr("<coordinates>120.15,30.25,0</coordinates>"));
  }
}

// Empty paths come back as a status, whereas a closed source, a field count that is no integer and
// a field index past the end throw a Failure. With three fields and a count of 4, indexes 0 to 2
// can be read and index 3 is the one named in the message.
TEST_F(ConversionCommand, FailuresComeInTheirOrder) {
  struct Row {
    const char* name;
    std::function<void(ConversionOptions&, MemoryRecordSource&)> arrange;
    std::string failure;
    std::optional<Status> status;  // none: the failure ends the command
  };
  const Row rows[] = {
      {"empty workbook path", [](ConversionOptions& s, MemoryRecordSource&) { s.workbookPath = ""; },
       "", Status::PathsMissing},
      {"empty output path", [](ConversionOptions& s, MemoryRecordSource&) { s.outputPath = ""; },
       "", Status::PathsMissing},
      {"no workbook open", [](ConversionOptions&, MemoryRecordSource& m) { m.Close(); },
       "mainCore: Cannot perform this operation on a closed dataset", std::nullopt},
      {"bad field count", [](ConversionOptions& s, MemoryRecordSource&) { s.fieldCount = DeferredInteger(" 3 "); },
       "' 3 ' is not a valid integer value", std::nullopt},
      {"field count beyond the fields",
       [](ConversionOptions& s, MemoryRecordSource&) { s.fieldCount = 4; },
       "List index out of bounds (3)", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row changes its own copy of the options and its own source, so closing one source or
    // emptying one path cannot affect the next row.
    ConversionOptions options = options_;
    MemoryRecordSource source("mainCore");
    Fill(source, {"a", "b", "c"}, {{std::string("n"), 1.0, 2.0}});
    row.arrange(options, source);
    // Stays none when RunConversion throws, which is what the rows with a failure text expect.
    std::optional<Status> status;
    std::string failure;
    try {
      status = RunConversion(options, source).status;
    } catch (const Failure& caught) {
      failure = caught.what();
    }
    EXPECT_EQ(failure, row.failure);
    EXPECT_EQ(status, row.status);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path())) << "no file, not even a temporary one";
  }
}

// Only an empty path counts as missing. A single blank passes, and the conversion goes on with the
// records of the open source.
TEST_F(ConversionCommand, BlankPathsAreNotEmpty) {
  options_.workbookPath = " ";
  EXPECT_EQ(Run(), "");
  EXPECT_TRUE(Written());
}

TEST_F(ConversionCommand, WithoutRecordsTheFieldCountIsNeverRead) {
  // One field would be too few for a name and two coordinates, but with no records none of them is
  // looked up.
  Fill(source_, {"a"}, {});
  // DeferredInteger keeps the text and fails when the number is needed. The same kind of value, '
  // 3 ', does fail in FailuresComeInTheirOrder, where there is a record to read.
  options_.fieldCount = DeferredInteger("not a number");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(WrittenText(options_.outputPath),
            "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Folder></Folder></kml>");
  EXPECT_EQ(outcome_->status, Status::Converted);
}

// With a count of 1 the table stops after the name, yet the point still takes its longitude and
// latitude from the second and third fields.
TEST_F(ConversionCommand, FieldCountLimitsOnlyTheTable) {
  options_.fieldCount = 1;
  EXPECT_EQ(Run(), "");
  const std::string kml = WrittenText(options_.outputPath);
  EXPECT_THAT(kml, HasSubstr("<table width=\"200\" border=\"1\"><tr><td width=\"100\">名称</td>"
                             "<td width=\"100\">天安门</td></tr></table>"));
  EXPECT_THAT(kml, HasSubstr("<coordinates>116.3975,39.9087,0</coordinates>"));
}

// An address that is set but empty still produces the href element, with nothing inside it.
TEST_F(ConversionCommand, CustomIconWithEmptyAddress) {
  options_.iconAddress = "";
  EXPECT_EQ(Run(), "");
  EXPECT_THAT(WrittenText(options_.outputPath), HasSubstr("<href></href>"));
}

TEST_F(ConversionCommand, PendingEditIsPostedBeforeConverting) {
  // The edit is made on the second record and left pending. The command has to post it before it
  // rewinds and reads, and the source must not be in edit mode afterwards.
  source_.MoveTo(1);
  source_.SetFieldValue(0, std::string("东方明珠"));
  EXPECT_EQ(Run(), "");
  EXPECT_THAT(WrittenText(options_.outputPath), HasSubstr("<name>东方明珠</name>"));
  EXPECT_FALSE(source_.Editing());
}

// The table shows numbers as the locale writes them, but a comma separates the values inside
// coordinates: 116,3975,39,9087,0 would read as five numbers instead of three.
TEST_F(ConversionCommand, DecimalCommaStaysOutOfCoordinates) {
  LocaleFormats comma;
  comma.decimalSeparator = ",";
  source_.SetLocaleFormats(comma);
  EXPECT_EQ(Run(), "");
  const std::string kml = WrittenText(options_.outputPath);
  EXPECT_THAT(kml, HasSubstr("<td width=\"100\">116,3975</td>"));
  EXPECT_THAT(kml, HasSubstr("<longitude>116.3975</longitude><latitude>39.9087</latitude>"));
  EXPECT_THAT(kml, HasSubstr("<coordinates>116.3975,39.9087,0</coordinates>"));
}

// The texts inside every <coordinates> element, in order.
std::vector<std::string> WrittenCoordinates(const std::string& kml) {
  std::vector<std::string> found;
  constexpr std::string_view kOpen = "<coordinates>";
  // Each find starts where the last text began, just behind its opening tag, so the same element
  // is not found twice.
  for (std::size_t at = kml.find(kOpen); at != std::string::npos; at = kml.find(kOpen, at)) {
    at += kOpen.size();
    // The count is the distance to the closing tag. Without one, npos minus `at` is still larger
    // than the rest, and substr then takes everything to the end.
    found.push_back(kml.substr(at, kml.find("</coordinates>", at) - at));
  }
  return found;
}

// "lon,lat,0" as a point, whatever the C library's locale.
LonLat PointOf(const std::string& coordinates) {
  LonLat point;
  const char* end = coordinates.data() + coordinates.size();
  // from_chars ignores the locale and stops at the comma; ptr + 1 steps over it to the latitude.
  // Neither result is checked, so the text must hold both numbers.
  const auto longitude = std::from_chars(coordinates.data(), end, point.longitude);
  std::from_chars(longitude.ptr + 1, end, point.latitude);
  return point;
}

TEST_F(ConversionCommand, CoordinatesAreMovedFromTheDatumOntoWgs84) {
  // The published pair in Beijing: GCJ-02 as typed, and the WGS-84 point it comes from.
  const LonLat typed{116.38404722455657, 39.91334545536069};
  // One record of each kind: a point in China that is moved, one in Tokyo that is not, and one
  // without a longitude that cannot be.
  Fill(source_, {"名称", "经度", "纬度"},
       {{std::string("天安门"), typed.longitude, typed.latitude},
        {std::string("东京"), 139.6917123456789, 35.6895},
        {std::string("外滩"), Value{}, 31.2397}});
  struct Row {
    Datum datum;
    const char* first;  // the first point as written; none: checked by the forward formula
  };
  const Row rows[] = {
      {Datum::Wgs84, "116.384047224557,39.9133454553607,0"},
      {Datum::Gcj02, "116.377817,39.911954,0"},
      {Datum::Bd09, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(DatumDisplayName(row.datum));
    options_.datum = row.datum;
    EXPECT_EQ(Run(), "");
    ASSERT_TRUE(outcome_);
    const std::string kml = WrittenText(options_.outputPath);
    const std::vector<std::string> written = WrittenCoordinates(kml);
    // Guards the indexes 0 to 2 used below.
    ASSERT_EQ(written.size(), 3u);
    // Outside China and with a problem: exactly as typed, whatever the datum.
    EXPECT_EQ(written[1], "139.691712345679,35.6895,0");
    // A missing longitude leaves nothing before the first comma, while the latitude is still
    // written.
    EXPECT_EQ(written[2], ",31.2397,0");
    EXPECT_EQ(outcome_->coordinateProblems.size(), 1u);
    // The table shows the cell as typed; the view looks at the point where it is written.
    EXPECT_THAT(kml, HasSubstr("<td width=\"100\">116.384047224557</td>"));
    // Cuts off the final ",0", so "116.377817,39.911954,0" leaves the pair that the view must
    // repeat.
    const std::string first = written[0].substr(0, written[0].size() - 2);
    EXPECT_THAT(
        kml, HasSubstr("<longitude>" + first.substr(0, first.find(',')) + "</longitude><latitude>" +
                       first.substr(first.find(',') + 1) + "</latitude>"));
    if (row.first) {
      EXPECT_EQ(written[0], row.first);
    }
    // For WGS-84 there is nothing to move: the shift report equals a default one, and the forward
    // check below does not apply.
    if (row.datum == Datum::Wgs84) {
      EXPECT_EQ(outcome_->datumShifts, DatumShifts{});
      continue;
    }
    // Reads the written point back and sends it through the forward formula, which must return to
    // the typed point. This is the whole check of the first point for BD-09, whose row has no
    // expected text.
    const LonLat wgs84 = PointOf(written[0]);
    const LonLat back = FromWgs84(row.datum, wgs84.longitude, wgs84.latitude);
    // 8 decimals written, so the forward image meets the typed point within about 1e-8.
    EXPECT_NEAR(back.longitude, typed.longitude, 2e-8);
    EXPECT_NEAR(back.latitude, typed.latitude, 2e-8);
    // Only the first record moves, so the largest shift is that record's own distance, compared to
    // within a hundredth of a metre.
    EXPECT_EQ(outcome_->datumShifts.points, 1u);
    EXPECT_NEAR(outcome_->datumShifts.largestMetres, DistanceMetres(typed, wgs84), 0.01);
  }
}

TEST_F(ConversionCommand, LargeDocumentMatchesTheBuilderByteForByte) {
  // Several megabytes, so the document reaches the file in many pieces.
  std::vector<std::vector<Value>> rows;
  // The last field grows from 0 to 49 letters and starts again, so record lengths vary, and &<>
  // makes the writer escape something in every record. The positions run from 100 to 105.999 and
  // from 30 down to about 28.
  for (int i = 0; i < 6000; ++i) {
    rows.push_back({std::string("地点") + std::to_string(i), 100 + i / 1000.0, 30 - i / 3000.0,
                    std::string(i % 50, 'x') + "&<>"});
  }
  Fill(source_, {"名称", "经度", "纬度", "备注"}, rows);
  options_.fieldCount = 4;
  EXPECT_EQ(Run(), "");

  std::string placemarks;
  // The conversion left the source on its last record, so it has to be rewound before the same
  // records are read again.
  source_.MoveFirst();
  for (int i = 0; i < 6000; ++i) {
    // ReadPlace works on the current record while i just numbers it, so MoveNext has to keep step
    // with the loop.
    const Place place = ReadPlace(source_, i, 4);
    // These arguments must match what the options ask for: four fields, both columns 100 wide and
    // no icon.
    placemarks += BuildPlacemark(place, BuildDescriptionTable(place, 100, 100), false, {});
    source_.MoveNext();
  }
  // Makes sure the document is over 4 MiB; a shorter one might not be written in several pieces,
  // and the comparison would prove less.
  ASSERT_GT(placemarks.size(), std::size_t{4} << 20);
  WriteKmlFile(BuildDocument(std::move(placemarks)), dir_ / "expected.kml");
  EXPECT_EQ(ReadFileBytes(options_.outputPath), ReadFileBytes(dir_ / "expected.kml"));
}

TEST_F(ConversionCommand, ProgressHearsTheRecordsDone) {
  // One record more than two full steps, so the last report, at 2 * kProgressRecords, falls short
  // of the total: the end gets no report of its own.
  constexpr int kRecords = 2 * static_cast<int>(kProgressRecords) + 1;
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < kRecords; ++i) rows.push_back({std::to_string(i), 100.0, 30.0});
  Fill(source_, {"名称", "经度", "纬度"}, rows);
  testing::RecordedProgress progress;
  EXPECT_EQ(RunConversion(options_, source_, &progress).status, Status::Converted);
  using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
  EXPECT_EQ(progress.reports, (Reports{{0, kRecords},
                                       {kProgressRecords, kRecords},
                                       {2 * kProgressRecords, kRecords}}));
}

TEST_F(ConversionCommand, FailedRecordLeavesTheOldFile) {
  testing::WriteFileBytes(options_.outputPath, "old");
  // With three fields, index 3 is the first one missing, so a count of 5 gives the same message as
  // a count of 4.
  options_.fieldCount = 5;
  EXPECT_EQ(Run(), "List index out of bounds (3)");
  EXPECT_EQ(ReadFileBytes(options_.outputPath), "old");
  // Exactly one entry, the old file: a temporary file left behind would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

// Both the field count and the target folder are bad here. The first record is built before the
// file is created, so the record's failure is the one that shows.
TEST_F(ConversionCommand, RecordFailureComesBeforeTheFileFailure) {
  options_.outputPath = dir_ / "missing/out.kml";
  options_.fieldCount = DeferredInteger("x");
  EXPECT_EQ(Run(), "'x' is not a valid integer value");
}

TEST_F(ConversionCommand, WriteFailureShowsNoCompletion) {
  options_.outputPath = dir_ / "missing/out.kml";
  EXPECT_THAT(Run(), HasSubstr("Cannot create file"));
  // Run cleared the outcome and the throw kept it from being set, so no completion message can be
  // made from it.
  EXPECT_FALSE(outcome_);
}

TEST_F(ConversionCommand, RunningOutOfMemoryNamesTheWorkbook) {
  testing::WriteFileBytes(options_.outputPath, "old");
  StubSource source(3);
  // Throws at the first field read. The command must turn std::bad_alloc into a Failure that names
  // the workbook.
  source.onRead = [] { throw std::bad_alloc(); };
  // The blank and the Chinese characters must appear unchanged between the quotes of the message.
  options_.workbookPath = "地点 places.xls";
  try {
    RunConversion(options_, source);
    // Reached only if nothing was thrown; without it a run that succeeds would pass unnoticed.
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Not enough memory to convert \"地点 places.xls\".");
  }
  EXPECT_EQ(ReadFileBytes(options_.outputPath), "old");
}

TEST_F(ConversionCommand, RefusesToWriteOverTheWorkbook) {
  const std::string workbook = dir_ / "places.xls";
  testing::WriteFileBytes(workbook, "the workbook");
  // A relative link target is resolved from the link's own folder, so this one points at the
  // workbook beside it.
  std::filesystem::create_symlink("places.xls", dir_.Path() / "link.kml");
  // A hard link is a second name for the same file. Its path has nothing in common with the
  // workbook's name, so comparing paths could not find it; comparing file identities does.
  std::filesystem::create_hard_link(workbook, dir_.Path() / "hard.kml");
  struct Row {
    const char* name;
    std::string output;
    std::string fieldCount;
    std::string failure;
  };
  const std::string refusal = "\". It is the workbook being converted.";
  const Row rows[] = {
      {"the same path", workbook, "3", "Cannot create file \"" + workbook + refusal},
      {"symbolic link", dir_ / "link.kml", "3",
       "Cannot create file \"" + dir_ / "link.kml" + refusal},
      {"hard link", dir_ / "hard.kml", "3", "Cannot create file \"" + dir_ / "hard.kml" + refusal},
      {"a record failure first", workbook, "x", "'x' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StubSource source(1000);
    // The stub claims to have been read from the workbook on disk, which gives the command
    // something to compare the output file with.
    source.openedFile = FileIdentityOf(workbook);
    options_.outputPath = row.output;
    options_.fieldCount = DeferredInteger(row.fieldCount);
    try {
      RunConversion(options_, source);
      ADD_FAILURE() << "converted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), row.failure);
    }
    // Of 1000 records at most one may be passed before the refusal.
    EXPECT_LE(source.moves, 1) << "refused before the records were built";
    EXPECT_EQ(ReadFileBytes(workbook), "the workbook");
    // The workbook and its two links, and no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 3);
  }
}

TEST_F(ConversionCommand, UncreatableTargetCostsOneRecord) {
  // A record failure still comes first, and every record reads the same fields: building
  // the first record is all the failure order needs.
  StubSource source(100000);
  options_.outputPath = dir_ / "missing/out.kml";
  // Uses a lambda because ThrowsMessage calls the expression itself and then matches the text of
  // the Failure it catches.
  EXPECT_THAT([&] { RunConversion(options_, source); },
              ::testing::ThrowsMessage<Failure>(HasSubstr("Cannot create file")));
  EXPECT_LE(source.moves, 1);
}

TEST(ConversionOutcome, EachStatusHasItsMessage) {
  // Sets the status alone; the remaining members of the outcome keep their defaults.
  EXPECT_EQ(OutcomeMessage({Status::Converted}), "转换完毕，欢迎使用");
  EXPECT_EQ(OutcomeMessage({Status::PathsMissing}), "目标文件和源文件不能为空，请重试");
}

// A form that is set wins over the file name. Otherwise .kmz, in capitals or not, gives a zip, and
// the other names tried give the classic form; "out.kmz.txt" shows that the last extension is the
// one that counts.
TEST_F(ConversionCommand, FormComesFromTheSettingElseTheExtension) {
  struct Row {
    const char* name;
    const char* file;
    std::optional<KmlForm> form;
    std::string start;
  };
  // The length is given because the text contains zero bytes, and a plain literal would end at the
  // first. Eight bytes cover the mark and "<km" in UTF-16.
  const std::string classic("\xFF\xFE<\0k\0m\0l\0", 8);
  // The four bytes that begin a local file header in a zip archive.
  const std::string zip = "PK\x03\x04";
  const Row rows[] = {
      {".kml is classic", "out.kml", std::nullopt, classic},
      {"other names are classic", "out.kmz.txt", std::nullopt, classic},
      {".KMZ in capitals", "out.KMZ", std::nullopt, zip},
      {"standard asked for", "out.kml", KmlForm::Standard,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">"
       "<Document><name>places.xls</name><Schema name=\"fields\" id=\"fields\">"
       "<SimpleField type=\"string\" name=\"名称\"/><SimpleField type=\"double\" name=\"经度\"/>"
       "<SimpleField type=\"double\" name=\"纬度\"/></Schema><Folder><name>Sheet1</name>\n"
       "<Placemark>"},
      {"classic asked for a .kmz name", "out.kmz", KmlForm::Classic, classic},
      {"kmz asked for a .kml name", "kmz.kml", KmlForm::Kmz, zip},
  };
  // Names the sheet as well, since the standard form uses it as the folder's name.
  Fill(source_, {"名称", "经度", "纬度"}, {{std::string("天安门"), 116.3975, 39.9087}}, "Sheet1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    options_.outputPath = dir_ / row.file;
    options_.form = row.form;
    EXPECT_EQ(Run(), "");
    // Compares just the opening bytes, which are enough to tell the forms apart.
    EXPECT_EQ(ReadFileBytes(options_.outputPath).substr(0, row.start.size()), row.start);
  }
}

TEST_F(ConversionCommand, StandardDocumentMatchesTheBuilderByteForByte) {
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < 6000; ++i) {
    // Adds quotes and ]]> to the characters of the classic test, because XML does not allow ]]> to
    // stand unescaped in text.
    rows.push_back({std::string("地点") + std::to_string(i), 100 + i / 1000.0, 30 - i / 3000.0,
                    std::string(i % 50, 'x') + "&<>\"']]>"});
  }
  Fill(source_, {"名称", "经度", "纬度", "备注"}, rows, "Sheet1");
  options_.fieldCount = 4;
  options_.form = KmlForm::Standard;
  options_.iconAddress = "pin.png";  // a standard document refers to it, nothing is looked up
  // The folders are there to be dropped: the document's name is expected to be "places.xls" alone.
  options_.workbookPath = "/data/places.xls";
  EXPECT_EQ(Run(), "");

  // Must agree with the values filled in above: texts for the name and the remark, doubles for the
  // two coordinates.
  const std::vector<FieldType> types = {FieldType::String, FieldType::Double, FieldType::Double,
                                        FieldType::String};
  std::string expected =
      StandardDocumentHead("places.xls", {},
                           SharedIconStyle("velmora", "pin.png") +
                               BuildSchema("fields", {"名称", "经度", "纬度", "备注"}, types)) +
      StandardFolderOpening("Sheet1");
  const ExtendedDataWriter writer("fields", {"名称", "经度", "纬度", "备注"}, types);
  source_.MoveFirst();
  for (int i = 0; i < 6000; ++i) {
    const Place place = ReadPlace(source_, i, 4);
    // Append adds to the end of its string, so each record starts with an empty one; otherwise it
    // would repeat the fields of the records before it.
    std::string fields;
    writer.Append(fields, place, source_);
    expected += BuildStandardPlacemark(
        place, BuildDescriptionTable(place, 100, 100, TextEscaping::Html), true, {{}, {}, fields});
    source_.MoveNext();
  }
  // The folder was opened inside the document, so it is closed first.
  expected += StandardFolderClosing();
  expected += StandardDocumentClosing();
  ASSERT_GT(expected.size(), std::size_t{4} << 20);
  EXPECT_EQ(ReadFileBytes(options_.outputPath), expected);
}

// A KMZ needs the icon file itself, whereas the standard document above just refers to it. The
// relative name is looked up in the output file's folder, and that comes before the field count is
// read.
TEST_F(ConversionCommand, MissingKmzIconFailsBeforeAnythingIsWritten) {
  options_.outputPath = dir_ / "out.kmz";
  testing::WriteFileBytes(options_.outputPath, "old");
  options_.iconAddress = "pin.png";
  options_.fieldCount = DeferredInteger("x");  // never reached
  EXPECT_EQ(Run(), "Cannot find icon file \"" + dir_ / "pin.png" + "\".");
  EXPECT_EQ(ReadFileBytes(options_.outputPath), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
  EXPECT_FALSE(outcome_);
}

// The same promise as for a classic file: the archive does not replace the old one until its
// records have been built.
TEST_F(ConversionCommand, FailedRecordLeavesTheOldKmz) {
  options_.outputPath = dir_ / "out.kmz";
  testing::WriteFileBytes(options_.outputPath, "old");
  options_.fieldCount = 5;
  EXPECT_EQ(Run(), "List index out of bounds (3)");
  EXPECT_EQ(ReadFileBytes(options_.outputPath), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

}  // namespace
}  // namespace merrowin
