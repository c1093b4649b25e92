#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "source/Failure.h"
#include "source/Workbook.h"

// The packages of tests/fixtures/make_limit_packages.py, at the readers' limits.
namespace merrowin {
namespace {

std::string Package(const std::string& name) {
  return std::string(MERROWIN_LIMIT_PACKAGES_DIR) + "/" + name;
}

std::string FailureOf(const std::string& path) {
  try {
    ReadWorkbook(path);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "opened";
}

TEST(ReaderLimits, DamageIsNamed) {
  struct Row {
    const char* file;
    std::string message;  // after the quoted path
  };
  const std::string sheet = " is damaged: the part xl/worksheets/sheet1.xml ";
  const std::string content = " is damaged: the part content.xml ";
  const Row rows[] = {
      // one character over, however the cell's text is given
      {"long_cell.ods", content + "has a cell longer than 32,767 characters at offset 99299"},
      {"long_string_value.ods", content + "has a cell longer than 32,767 characters at offset 33760"},
      {"long_value.xlsx", sheet + "has a cell longer than 32,767 characters at offset 32999"},
      {"long_number_text.xlsx", sheet + "has a cell longer than 32,767 characters at offset 32991"},
      {"long_inline.xlsx", sheet + "has a cell longer than 32,767 characters at offset 33701"},
      {"long_shared.xlsx",
       " is damaged: the part xl/sharedStrings.xml has a cell longer than 32,767 characters at "
       "offset 32893"},
      // text:s counts with the rest of the cell, not each element alone
      {"long_space.ods", content + "has a cell longer than 32,767 characters at offset 1005"},
      {"many_spaces.ods", content + "has a cell longer than 32,767 characters at offset 1000"},
      // a 12 MB text is refused before it is held whole
      {"huge_value.xlsx", sheet + "has a cell longer than 32,767 characters at offset 9895936"},
      {"huge_attribute.xlsx", sheet + "holds a value too large to read at offset 191"},
      // a shared string is named by a decimal integer only
      {"shared_index_abc.xlsx", sheet + "has a cell whose shared string number cannot be read at offset 232"},
      {"shared_index_nan.xlsx", sheet + "has a cell whose shared string number cannot be read at offset 232"},
      {"shared_index_inf.xlsx", sheet + "has a cell whose shared string number cannot be read at offset 232"},
      {"shared_index_hex.xlsx", sheet + "has a cell whose shared string number cannot be read at offset 232"},
      {"shared_index_fraction.xlsx",
       sheet + "has a cell whose shared string number cannot be read at offset 232"},
      {"shared_index_negative.xlsx",
       sheet + "has a cell whose shared string number cannot be read at offset 231"},
      {"shared_index_blank.xlsx",
       sheet + "has a cell whose shared string number cannot be read at offset 231"},
      // a cell is given once, in the order writers give cells
      {"repeated_cell.xlsx", sheet + "has the cell B2 twice at offset 233"},
      {"cells_backwards.xlsx", sheet + "has the cell B2 after a cell that comes later at offset 233"},
      {"rows_backwards.xlsx", sheet + "has the cell A2 after a cell that comes later at offset 250"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string path = Package(row.file);
    EXPECT_EQ(FailureOf(path), "\"" + path + "\"" + row.message);
  }
}

// A cell as long as a cell may be reads whole: 32,767 characters of CJK in three bytes each,
// spaces, a tab; or of _xHHHH_ escapes, seven bytes each.
TEST(ReaderLimits, LongestCellsRead) {
  struct Row {
    const char* file;
    std::size_t bytes;  // the cell's text in UTF-8
  } rows[] = {
      {"longest_cell.ods", (32767 - 12) * 3 + 12},
      {"longest_cell.xlsx", 32767},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const Table table = ReadWorkbook(Package(row.file));
    ASSERT_EQ(table.RecordCount(), 1u);
    const Value cell = table.Cell(0, 0);
    ASSERT_TRUE(std::holds_alternative<std::string>(cell));
    EXPECT_EQ(std::get<std::string>(cell).size(), row.bytes);
  }
}

// 20,000 copies of a 1,000-character text keep the text once, not 20 MB of it.
TEST(ReaderLimits, RepeatedOdsTextIsPooledOnce) {
  const Table table = ReadWorkbook(Package("repeated_text.ods"));
  ASSERT_EQ(table.RecordCount(), 50u);
  ASSERT_EQ(table.FieldCount(), 400u);
  EXPECT_EQ(table.Cell(49, 399), Value(std::string(1000, 'x')));
  EXPECT_EQ(table.PooledTextBytes(), std::string("name").size() + 1000);
}

// A number whose value cannot be read keeps the text the cell shows, so a coordinate check
// can quote it, as the same cell in .xlsx does.
TEST(ReaderLimits, UnreadableOdsNumberKeepsItsText) {
  const Table table = ReadWorkbook(Package("unreadable_number.ods"));
  ASSERT_EQ(table.RecordCount(), 1u);
  EXPECT_EQ(table.Cell(0, 1), Value(std::string("116,4")));
  EXPECT_EQ(table.Cell(0, 2), Value(std::string("¥39.9")));
}

}  // namespace
}  // namespace merrowin
