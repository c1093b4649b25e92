#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/RecordedProgress.h"
#include "../core/TempDir.h"
#include "conversion/ConversionCommand.h"
#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(MERROWIN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

const Value kEmpty = std::monostate{};

// Every cell, row by row.
std::vector<std::vector<Value>> Records(const Table& table) {
  std::vector<std::vector<Value>> records(table.RecordCount());
  for (std::size_t r = 0; r < table.RecordCount(); ++r) {
    for (std::size_t f = 0; f < table.FieldCount(); ++f) records[r].push_back(table.Cell(r, f));
  }
  return records;
}

// Reading hears the sheet's bytes in every format: 0 of the part's size at once, then once per
// step at most, never past the end.
TEST(PackageReader, ProgressHearsTheSheetsBytes) {
  struct Row {
    const char* name;
    std::string path;
    std::size_t leastReports;
  } rows[] = {
      {"xlsx of 10,000 rows",
       std::string(MERROWIN_CORPUS_DIR) + "/../xlsx-corpus/exceldatareader__Test10x10000.xlsx", 10},
      {"ods", Fixture("same_sheet.ods"), 1},
      {"xls", Fixture("same_sheet.xls"), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::RecordedProgress progress;
    ReadWorkbook(row.path, &progress);
    const auto& reports = progress.reports;
    ASSERT_GE(reports.size(), row.leastReports);
    EXPECT_EQ(reports.front().first, 0u);
    EXPECT_GT(reports.front().second, 0u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
      EXPECT_EQ(reports[i].second, reports.front().second);
      EXPECT_GE(reports[i].first, reports[i - 1].first + kProgressBytes);
      EXPECT_LE(reports[i].first, reports[i].second);
    }
  }
}

TEST(PackageReader, Tables) {
  struct Row {
    const char* file;
    std::vector<std::string> fields;
    std::vector<std::vector<Value>> records;
  };
  const Row rows[] = {
      // SHEET1 behind another sheet; East-Asian date ids 31 and 57 that styles.xml leaves
      // undeclared; currency id 7; the text format 49 stays a number; a formula without a
      // cached value is empty; a string result; a percentage is a number
      {"kinds.xlsx",
       {"id31", "id57", "id7", "id49", "formula", "text formula", "percent"},
       {{DateTime{45000}, DateTime{45000.5}, Currency{123450}, 3.0, kEmpty, "ab", 0.25}}},
      // openpyxl in the 1904 date system
      {"epoch_1904.xlsx", {"when", "flag"}, {{DateTime{43890.25}, true}, {DateTime{1462}, false}}},
      // rows and cells without r continue from the last one; t="b", "e", "d", "str"; _xHHHH_
      {"no_references.xlsx",
       {"1", "aB", "COLUMN1", "COLUMN2"},
       {{kEmpty, kEmpty, true, "#N/A"}, {DateTime{45351.5}, " x ", kEmpty, kEmpty}}},
      // the sheet's declared size is no part of the table, whatever it says
      {"dimension_huge.xlsx", {"name", "n"}, {{"x", 2.5}}},
      {"dimension_small.xlsx", {"name", "n"}, {{"x", 2.5}}},
      {"dimension_garbage.xlsx", {"name", "n"}, {{"x", 2.5}}},
      // neither the cell-style formats nor the conditional formats' number formats count
      {"style_formats.xlsx", {"n", "m"}, {{45000.0, 1.0}}},
      // repeated header cells, a merged cell and the covered cell under it, text:s, tab,
      // line break and span, an annotation, percentage, a 36-hour time, an error result,
      // FALSE() as a number, a currency amount and a time-of-day date in three repeated rows
      {"cells.ods",
       {"h", "h_1", "COLUMN1", "COLUMN2", "COLUMN3", "last"},
       {{"a   b\tc\nde", kEmpty, 0.5, DateTime{1.5}, "#DIV/0!", false},
        {Currency{12346}, DateTime{0.25}, kEmpty, kEmpty, kEmpty, kEmpty},
        {Currency{12346}, DateTime{0.25}, kEmpty, kEmpty, kEmpty, kEmpty},
        {Currency{12346}, DateTime{0.25}, kEmpty, kEmpty, kEmpty, kEmpty}}},
      // numbers typed by number styles: columns' default styles (an amount in euros, a
      // currency style), a cell's own date style; a percentage style keeps a number; a style
      // whose parent has the currency style
      {"styles.ods",
       {"a", "b", "c", "d", "e"},
       {{Currency{15000}, Currency{25000}, DateTime{45000}, 0.5, Currency{70000}},
        {DateTime{45001}, 0.25, kEmpty, kEmpty, kEmpty}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const Table table = ReadWorkbook(Fixture(row.file));
    EXPECT_EQ(table.FieldNames(), row.fields);
    EXPECT_EQ(Records(table), row.records);
  }
}

TEST(PackageReader, Failures) {
  struct Row {
    const char* file;
    std::string message;  // after the quoted path
  };
  const Row rows[] = {
      // the entity declarations of an expansion bomb are never parsed
      {"hostile_entities.xlsx",
       " is damaged: the part xl/sharedStrings.xml has a document type declaration at offset 38"},
      {"hostile_entities.ods",
       " is damaged: the part content.xml has a document type declaration at offset 38"},
      {"hostile_ratio.xlsx",
       " is damaged: the zip member xl/worksheets/sheet1.xml inflates to more than 1,000 times "
       "its stored size at offset 0"},
      {"hostile_rows.xlsx",
       " is damaged: the part xl/worksheets/sheet1.xml has a row beyond row 1,048,576 at offset "
       "181"},
      {"hostile_columns.xlsx",
       " is damaged: the part xl/worksheets/sheet1.xml has a cell beyond column 16,384 at offset "
       "172"},
      // a value after a million repeated empty rows lies beyond the last row
      {"hostile_rows.ods",
       " is damaged: the part content.xml has a row beyond row 1,048,576 at offset 846"},
      {"hostile_repeats.ods",
       " is damaged: the part content.xml repeats its cells more than 16,777,216 times at offset "
       "827"},
      {"encrypted.ods", " is protected by a password"},
      {"word_document.xlsx",
       " is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"missing_part.xlsx",
       " is damaged: the part xl/workbook.xml lists the worksheet Sheet1, whose part is missing, "
       "at offset 244"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string path = Fixture(row.file);
    try {
      ReadWorkbook(path);
      ADD_FAILURE() << "opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()), "\"" + path + "\"" + row.message);
    }
  }
}

// Progress hears the bytes of the sheet's part: at once, then as the rows come past each step.
TEST(PackageReader, ProgressHearsTheSheetPartsBytes) {
  const std::string big = std::string(MERROWIN_SOURCE_DIR) +
                          "/../shared/xlsx-corpus/exceldatareader__Test10x10000.xlsx";
  struct Row {
    std::string path;
    std::size_t atLeast;  // reports
  };
  const Row rows[] = {{Fixture("same_sheet_libreoffice.ods"), 1}, {big, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    if (!std::filesystem::exists(row.path)) continue;  // the shared folder is optional
    testing::RecordedProgress progress;
    ReadWorkbook(row.path, &progress);
    ASSERT_GE(progress.reports.size(), row.atLeast);
    EXPECT_EQ(progress.reports.front().first, 0u);
    const std::uint64_t total = progress.reports.front().second;
    EXPECT_GT(total, 1000u);
    for (std::size_t i = 1; i < progress.reports.size(); ++i) {
      EXPECT_EQ(progress.reports[i].second, total);
      EXPECT_GE(progress.reports[i].first, progress.reports[i - 1].first + kProgressBytes);
      EXPECT_LE(progress.reports[i].first, total);
    }
  }
}

// A zip cut short has lost its directory, which sits at its end.
TEST(PackageReader, PackageCutShortIsDamaged) {
  const testing::TempDir temp;
  const std::string path = temp / "cut.xlsx";
  testing::WriteFileBytes(path, testing::ReadFileBytes(Fixture("same_sheet.xlsx")).substr(0, 3000));
  try {
    ReadWorkbook(path);
    ADD_FAILURE() << "opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "\"" + path + "\" is damaged: its zip directory cannot be read at offset 3000");
  }
}

// The same sheet saved by three programs' formats makes the same KML, byte for byte.
TEST(PackageReader, SameSheetSameKmlInEveryFormat) {
  const testing::TempDir temp;
  std::vector<std::string> documents;
  // LibreOffice's own .ods keeps the amounts as numbers under a "¥" format and the booleans
  // as FALSE() and TRUE() formulas.
  for (const char* file :
       {"same_sheet.xls", "same_sheet.xlsx", "same_sheet.ods", "same_sheet_libreoffice.ods"}) {
    SCOPED_TRACE(file);
    MemoryRecordSource source("mainCore");
    OpenWorkbook(source, Fixture(file));
    EXPECT_EQ(source.SheetName(), "Sheet1");  // as each program spelled it
    ConversionOptions options;
    options.fieldCount = 0;
    options.workbookPath = Fixture(file);
    options.outputPath = temp / (std::string(file) + ".kml");
    EXPECT_EQ(RunConversion(options, source).status, ConversionOutcome::Status::Converted);
    documents.push_back(testing::ReadFileBytes(options.outputPath));
  }
  ASSERT_GT(documents[0].size(), 1000u);
  EXPECT_EQ(documents[1], documents[0]);
  EXPECT_EQ(documents[2], documents[0]);
  EXPECT_EQ(documents[3], documents[0]);
}

}  // namespace
}  // namespace merrowin
