#include "conversion/OutputEstimate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "source/Workbook.h"
#include "TempDir.h"

namespace merrowin {
namespace {

using testing::TempDir;

TEST(OutputEstimate, SizesAsPeopleReadThem) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } rows[] = {
      {0, "0 bytes"},           {999, "999 bytes"},
      {1000, "1.0 KB"},         {15'600'000'000, "15.6 GB"},
      {999'949'999, "999.9 MB"}, {999'950'000, "1.0 GB"},
      {9'800'000'000'000, "9.8 TB"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ByteSizeText(row.bytes), row.text);
  }
}

// The guess errs low, but not by much: the example workbook in every form, with and without
// an icon and with fewer fields than it has.
TEST(OutputEstimate, CloseBelowWhatIsWritten) {
  const std::string workbook = std::string(MERROWIN_SOURCE_DIR) + "/examples/places.xls";
  MemoryRecordSource source;
  OpenWorkbook(source, workbook);
  const TempDir temp;
  const struct {
    const char* name;
    KmlForm form;
    std::optional<std::string> icon;
    std::optional<DeferredInteger> fieldCount;
    double least;  // of what is written
    bool fields = true;
  } rows[] = {
      {"classic", KmlForm::Classic, std::nullopt, std::nullopt, 0.85},
      {"classic with icon and two fields", KmlForm::Classic, "pin.png", DeferredInteger(2), 0.85},
      {"standard", KmlForm::Standard, std::nullopt, std::nullopt, 0.85},
      {"standard with icon", KmlForm::Standard, "http://a/pin.png", std::nullopt, 0.85},
      {"standard without fields", KmlForm::Standard, std::nullopt, std::nullopt, 0.85, false},
      // deflate's ratio is a guess; this one only keeps it sane
      {"kmz", KmlForm::Kmz, std::nullopt, std::nullopt, 0.2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConversionOptions options;
    options.workbookPath = workbook;
    options.outputPath = temp / (std::string(row.name) + ".out");
    options.form = row.form;
    options.iconAddress = row.icon;
    options.fieldCount = row.fieldCount;
    options.fields = row.fields;
    const std::uint64_t estimate = EstimateOutputBytes(options, source);
    RunConversion(options, source);
    const auto written = std::filesystem::file_size(options.outputPath);
    EXPECT_LE(estimate, written);
    EXPECT_GE(static_cast<double>(estimate), row.least * static_cast<double>(written));
  }
}

// A table of a million records under a thousand long field names would make a document of
// about 33 TB: refused at once, naming both sizes, with nothing written.
TEST(OutputEstimate, DocumentBeyondTheFreeSpaceIsRefusedAtOnce) {
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back(std::to_string(i) + std::string(32'000, 'n'));
  MemoryRecordSource source;
  source.Open(TableBuilder().Build(std::move(names), 1'048'575));
  const TempDir temp;
  for (const auto& [form, kind] : {std::pair{KmlForm::Classic, "KML"}, {KmlForm::Kmz, "KMZ"}}) {
    SCOPED_TRACE(kind);
    ConversionOptions options;
    options.workbookPath = "big.xlsx";
    options.outputPath = temp / "big.out";
    options.form = form;
    try {
      RunConversion(options, source);
      ADD_FAILURE() << "converted";
    } catch (const Failure& failure) {
      EXPECT_THAT(failure.what(),
                  ::testing::MatchesRegex("Cannot create file \"" + options.outputPath +
                                          "\"\\. The " + kind +
                                          " would need about [0-9.]+ TB; [0-9.]+ [KMGT]B are "
                                          "free on /.*"));
    }
    EXPECT_FALSE(std::filesystem::exists(options.outputPath));
    EXPECT_TRUE(testing::Entries(temp).empty());
  }
}

}  // namespace
}  // namespace merrowin
