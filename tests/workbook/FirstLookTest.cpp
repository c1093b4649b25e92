#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../core/TempDir.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

namespace fs = std::filesystem;

Table FirstLook(const std::string& path, std::uint32_t records) {
  ReadRequest request;
  request.recordLimit = records;
  return ReadWorkbook(path, request);
}

// The first look holds the whole table's first records, cell for cell, under the same names.
void ExpectBeginningOf(const Table& whole, const Table& look, std::size_t limit) {
  ASSERT_EQ(look.RecordCount(), std::min(limit, whole.RecordCount()));
  ASSERT_LE(look.FieldCount(), whole.FieldCount());
  for (std::size_t field = 0; field < look.FieldCount(); ++field) {
    // A column that first fills further down is missing from the look, not misplaced.
    if (look.FieldNames()[field] != whole.FieldNames()[field]) continue;
    for (std::size_t record = 0; record < look.RecordCount(); ++record) {
      EXPECT_EQ(look.Cell(record, field), whole.Cell(record, field))
          << "record " << record << ", field " << look.FieldNames()[field];
    }
  }
}

TEST(FirstLook, CorpusWorkbooksGiveTheirFirstRecords) {
  int looked = 0;
  for (const char* corpus : {"xlsx-corpus", "xls-corpus"}) {
    const fs::path folder = fs::path(MERROWIN_SOURCE_DIR) / ".." / "shared" / corpus;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".xlsx" && extension != ".ods" && extension != ".xls") continue;
      Table whole;
      try {
        whole = ReadWorkbook(entry.path().string());
      } catch (const std::exception&) {
        continue;  // the corpus tests say which files refuse and why
      }
      SCOPED_TRACE(entry.path().filename().string());
      for (std::uint32_t limit : {0u, 1u, 3u}) {
        SCOPED_TRACE(limit);
        ExpectBeginningOf(whole, FirstLook(entry.path().string(), limit), limit);
      }
      ++looked;
    }
  }
  EXPECT_GT(looked, 20);  // the corpora are there and read
}

// A part this large is read ahead while it is parsed; the look ends the reading well before
// the part does.
TEST(FirstLook, LargePartGivesItsFirstRecords) {
  const std::string path = std::string(MERROWIN_DAMAGED_PACKAGES_DIR) + "/large.xlsx";
  const Table whole = ReadWorkbook(path);
  ASSERT_EQ(whole.RecordCount(), 50000u);
  EXPECT_EQ(whole.Cell(49999, 0), Value(std::string("place 50001")));
  ExpectBeginningOf(whole, FirstLook(path, 10), 10);
}

TEST(FirstLook, DelimitedTextStopsAfterTheRecordsAsked) {
  testing::TempDir dir;
  const std::string path = dir / "places.csv";
  {
    std::ofstream out(path);
    out << "名称,经度,纬度\n";
    // A quoted line break keeps a record one record, not two.
    for (int i = 0; i < 5000; ++i) out << "\"城\n" << i << "\"," << 100 + i % 30 << ",30\n";
  }
  const Table whole = ReadWorkbook(path);
  ASSERT_EQ(whole.RecordCount(), 5000u);
  for (std::uint32_t limit : {0u, 1u, 10u, 4999u, 5000u, 6000u}) {
    SCOPED_TRACE(limit);
    const Table look = FirstLook(path, limit);
    EXPECT_EQ(look.FieldNames(), whole.FieldNames());
    ExpectBeginningOf(whole, look, limit);
  }
}

}  // namespace
}  // namespace merrowin
