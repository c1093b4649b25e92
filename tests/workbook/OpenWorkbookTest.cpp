/*
 * Opens .xls workbooks into a MemoryRecordSource and checks the field names, cell values, sheet
 * name and state that result. Most tests call OpenWorkbook on a fixture file, while one hands raw
 * bytes to ReadWorkbookBytes to reach the format checks without a file. The failure tests compare
 * whole messages and require the source to end up closed and empty. The last tests cover what
 * carries over between opens: the identity of the file, an edit in progress and the previous
 * workbook's contents.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include "../core/TempDir.h"
#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "source/Workbook.h"
#include "source/WorkbookBytes.h"

namespace merrowin {
namespace {

// A file in no format that is read: a picture (a text file now reads as delimited text).
const std::string kNotSpreadsheetFile = std::string(MERROWIN_SOURCE_DIR) + "/docs/screenshot.png";

std::string Fixture(const std::string& name) {
  return std::string(MERROWIN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// Reads the names the source displays, in column order. A source without fields gives an empty
// list.
std::vector<std::string> FieldNames(const MemoryRecordSource& source) {
  std::vector<std::string> names;
  for (int i = 0; i < source.FieldCount(); ++i) names.push_back(source.FieldDisplayName(i));
  return names;
}

// Every cell, row by row.
std::vector<std::vector<Value>> Records(const MemoryRecordSource& source) {
  // The outer vector is sized first, so a record without fields still counts as an empty row, and
  // records[r] below is valid for each r.
  std::vector<std::vector<Value>> records(static_cast<std::size_t>(source.RecordCount()));
  for (int r = 0; r < source.RecordCount(); ++r) {
    for (int f = 0; f < source.FieldCount(); ++f) records[r].push_back(source.CellValue(r, f));
  }
  return records;
}

// Builds the long shared string of places.xls: 15 characters repeated 400 times make the 6,000 the
// test expects.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// An empty cell is the monostate alternative of Value, which is distinct from an empty string; an
// empty-text formula is expected to give this as well.
const Value kEmpty = std::monostate{};

TEST(OpenWorkbook, PlacesWithEveryKindOfCell) {
  MemoryRecordSource source("mainCore");
  OpenWorkbook(source, Fixture("places.xls"));
  EXPECT_EQ(FieldNames(source), (std::vector<std::string>{"名称", "经度", "纬度", "开放日期",
                                                          "门票", "免费", "备注", "计算"}));
  // Currency values are in ten-thousandths, so 600000 is an amount of 60. Dates are day serials
  // with the time as a fraction: 45000 / 86400.0 is 12 and a half hours, or 12:30.
  const std::vector<std::vector<Value>> expected = {
      {"故宫", 116.3972, 39.9163, DateTime{9415}, Currency{600000}, false, "明清两代的皇家宫殿",
       3.0},
      // inline LABEL text, a date with time, an empty cell, a formula's STRING result
      {"外滩", 121.4901, 31.2397, DateTime{40299 + 45000 / 86400.0}, Currency{0}, true, kEmpty,
       "你好"},
      // MULRK numbers divided by 100, a formula's boolean result
      {"西湖", 120.15, 30.25, DateTime{40718}, Currency{1250}, true, "杭州", true},
      // 40.00005 rounds half away from zero; a formula's error result
      {"八达岭长城", 116.0162, 40.3562, DateTime{20911}, Currency{400001}, false, "长城",
       "#DIV/0!"},
      // a 6,000-character shared string spread over CONTINUE records; an empty-text formula
      {"布达拉宫", 91.1172, 29.6556, DateTime{34669}, Currency{2000000}, false,
       Repeat("布达拉宫位于拉萨市中心的红山上", 400), kEmpty},
  };
  const auto records = Records(source);
  // Stops the test on a wrong record count, since the loop below indexes records by the expected
  // size.
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    for (std::size_t f = 0; f < expected[r].size(); ++f) {
      SCOPED_TRACE("record " + std::to_string(r) + " field " + std::to_string(f));
      EXPECT_EQ(records[r][f], expected[r][f]);
    }
  }
  // Opening places the source on its first record, and FieldText reads from that current record
  // without being given a row.
  EXPECT_EQ(source.CurrentRecord(), 0);
  EXPECT_EQ(source.FieldText(0), "故宫");
}

TEST(OpenWorkbook, Tables) {
  struct Row {
    const char* file;
    const char* sheet;  // as the workbook spells it
    std::vector<std::string> fields;
    std::vector<std::vector<Value>> records;
  };
  // No two names in the first row's header are equal when case is ignored, and Straße and
  // STRASSE_1 differ even when ß is folded to ss. A blank row between filled ones remains a record
  // of empty cells, so later records keep their positions. An empty sheet1 is no failure: it opens
  // with no fields and no records.
  const Row rows[] = {
      {"header_names.xls",
       "sheet1",
       {"Name", "name_1", "COLUMN1", "NAME_2", "COLUMN2", "Name_1_1", "Straße", "STRASSE_1"},
       {{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}}},
      {"sheet1_upper.xls", "SHEET1", {"a", "b"}, {{"x", 1.0}}},
      // the table starts at C2: its box, not column A, gives the first field
      {"five_columns.xls",
       "sheet1",
       {"c1", "c2", "c3", "c4", "c5"},
       {{1.0, 2.0, 3.0, 4.0, 5.0},
        {kEmpty, kEmpty, "mid", kEmpty, kEmpty},
        {6.0, 7.0, 8.0, 9.0, 10.0}}},
      {"blank_row.xls",
       "sheet1",
       {"名称", "经度", "纬度"},
       {{"甲", 1.5, 2.5}, {kEmpty, kEmpty, kEmpty}, {"乙", 3.5, 4.5}}},
      {"empty_sheet.xls", "sheet1", {}, {}},
      {"dates_1904.xls", "Sheet1", {"d"}, {{DateTime{1462}}, {DateTime{45366.5}}, {7.0}}},
      // BIFF5: code page 936 text in LABEL and STRING records, custom formats
      {"biff5.xls",
       "Sheet1",
       {"名称", "经度", "日期"},
       {{"北京", 116.4074, DateTime{45366}}, {"上海", Currency{1214700}, kEmpty}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // A fresh source for each file keeps one row's result from hiding a fault in the next.
    MemoryRecordSource source("mainCore");
    OpenWorkbook(source, Fixture(row.file));
    EXPECT_TRUE(source.IsOpen());
    // The sheet is found whatever its case, sheet1, Sheet1 or SHEET1, and its name is reported as
    // the workbook spells it.
    EXPECT_EQ(source.SheetName(), row.sheet);
    EXPECT_EQ(FieldNames(source), row.fields);
    EXPECT_EQ(Records(source), row.records);
  }
}

// Checks the display text of cells rather than their values, so a number must come out with
// exactly the digits shown, such as 116.4074.
TEST(OpenWorkbook, ExamplePlaces) {
  MemoryRecordSource source("mainCore");
  OpenWorkbook(source, std::string(MERROWIN_SOURCE_DIR) + "/examples/places.xls");
  EXPECT_EQ(FieldNames(source),
            (std::vector<std::string>{"名称", "经度", "纬度", "省份", "人口(万)", "备注"}));
  // The checks on record 7 below need all eight records, so a different count ends the test here.
  ASSERT_EQ(source.RecordCount(), 8);
  EXPECT_EQ(source.CellText(0, 0), "北京");
  EXPECT_EQ(source.CellText(0, 1), "116.4074");
  EXPECT_EQ(source.CellText(7, 0), "拉萨");
  EXPECT_EQ(source.CellText(7, 2), "29.6604");
}

TEST(OpenWorkbook, Failures) {
  struct Row {
    const char* name;
    std::string path;
    std::string message;
  };
  const std::string dir = std::string(MERROWIN_SOURCE_DIR) + "/tests/fixtures";
  const testing::TempDir temp;
  const std::string fifo = (temp.Path() / "pipe.xls").string();
  // Without the pipe its row would meet a missing file and fail with a misleading message, so the
  // test stops here instead.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Row rows[] = {
      {"missing file", "/nonexistent/place.xls",
       "Cannot open workbook \"/nonexistent/place.xls\": No such file or directory"},
      {"a folder", dir, "Cannot open workbook \"" + dir + "\": Is a directory"},
      // refused before a byte is read: reading either would never end
      {"a device", "/dev/zero",
       "\"/dev/zero\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"a FIFO", fifo,
       "\"" + fifo + "\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"a picture", kNotSpreadsheetFile,
       "\"" + kNotSpreadsheetFile +
           "\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"OLE2 without a workbook stream", Fixture("no_workbook_stream.xls"),
       "\"" + Fixture("no_workbook_stream.xls") +
           "\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"encrypted", Fixture("encrypted.xls"),
       "\"" + Fixture("encrypted.xls") + "\" is protected by a password"},
      {"sheet named Data", Fixture("data_sheet.xls"),
       "\"" + Fixture("data_sheet.xls") +
           "\" has no worksheet named sheet1 (its worksheets: Data, Other)"},
      {"only charts", Fixture("charts_only.xls"),
       "\"" + Fixture("charts_only.xls") +
           "\" has no worksheet named sheet1 (it has no worksheets)"},
      // found by fuzzing: libgsf gives up on the directory (and leaks a little doing so)
      {"damaged OLE2 directory", Fixture("fuzz/broken_directory.xls"),
       "\"" + Fixture("fuzz/broken_directory.xls") +
           "\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"missing shared string", Fixture("missing_string.xls"),
       "\"" + Fixture("missing_string.xls") +
           "\" is damaged: a cell refers to a missing shared string at offset 1303"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryRecordSource source("mainCore");
    // Opens a good workbook first, so that the checks after the failure prove the source was
    // closed and emptied, not merely never filled.
    OpenWorkbook(source, Fixture("sheet1_upper.xls"));
    try {
      OpenWorkbook(source, row.path);
      // Reached only when no failure was thrown. It records the error without ending the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << "opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()), row.message);
    }
    EXPECT_FALSE(source.IsOpen());  // what was open before is closed, nothing half-filled
    EXPECT_EQ(source.FieldCount(), 0);
    EXPECT_EQ(source.SheetName(), "");
  }
}

// Under the GUI the C library follows the user's locale; the system's reason stays English.
TEST(OpenWorkbook, SystemReasonIsEnglishUnderAnyLocale) {
  // Returns null when the locale is not installed. The test is then skipped, because under the C
  // locale it would prove nothing.
  if (std::setlocale(LC_ALL, "zh_CN.UTF-8") == nullptr) GTEST_SKIP() << "no zh_CN.UTF-8 locale";
  MemoryRecordSource source("mainCore");
  // Stays empty if nothing is thrown, so the comparison at the end fails in that case too.
  std::string message;
  try {
    OpenWorkbook(source, "/nonexistent/place.xls");
  } catch (const Failure& failure) {
    message = failure.what();
  }
  // The locale belongs to the whole process, so it is set back before the check and before later
  // tests run.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(message, "Cannot open workbook \"/nonexistent/place.xls\": No such file or directory");
}

// Takes ints because std::byte has no implicit conversion from them; each value is expected to lie
// between 0 and 0xFF.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> out;
  for (const int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

// Feeds bytes directly to the reader, which needs no file. The name x.xls is passed along only to
// appear in the messages.
TEST(OpenWorkbook, FailuresFromBytes) {
  struct Row {
    const char* name;
    std::vector<std::byte> bytes;
    std::string message;
  };
  const std::string notExcel =
      "\"x.xls\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)";
  const std::string older =
      "\"x.xls\" is in an older Excel format (Excel 4.0 or earlier); save it as an Excel "
      "97–2003 workbook first";
  // A stream opens with a two-byte record type and a two-byte length, both little-endian. The
  // older formats are recognised by more than the type: the row with the absurd length has the
  // same type as BIFF4, but claims 0x7FFF bytes where two follow, and so is no spreadsheet at all.
  // A bare BIFF8 stream gets that answer too, because it lacks its OLE2 container.
  const Row rows[] = {
      {"empty file", {}, notExcel},
      {"one byte", Bytes({0x09}), notExcel},
      {"BIFF2", Bytes({0x09, 0x00, 0x04, 0x00, 0x02, 0x00, 0x10, 0x00}), older},
      {"BIFF3", Bytes({0x09, 0x02, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0, 0}), older},
      {"BIFF4", Bytes({0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0, 0}), older},
      {"BIFF4 workbook BOF in the later record type",
       Bytes({0x09, 0x08, 0x06, 0x00, 0x00, 0x04, 0x00, 0x01, 0, 0}), older},
      {"bare BIFF8 stream without container",
       Bytes({0x09, 0x08, 0x10, 0x00, 0x00, 0x06, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       notExcel},
      {"BOF with an absurd length", Bytes({0x09, 0x04, 0xFF, 0x7F, 0x00, 0x00}), notExcel},
      {"OLE2 signature alone", Bytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}), notExcel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryRecordSource source("mainCore");
    try {
      // The exception must leave the source as it was created, which the check after the handler
      // confirms.
      source.Open(detail::ReadWorkbookBytes(row.bytes, "x.xls"));
      ADD_FAILURE() << "opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()), row.message);
    }
    EXPECT_FALSE(source.IsOpen());
  }
}

// Opens through a symbolic link and expects the identity of the file it points to, so two paths to
// one file compare equal. Close forgets the identity.
TEST(OpenWorkbook, KnowsTheFileItWasReadFrom) {
  const testing::TempDir temp;
  const std::string link = (temp.Path() / "link.xls").string();
  ASSERT_EQ(::symlink(Fixture("places.xls").c_str(), link.c_str()), 0);
  MemoryRecordSource source("mainCore");
  OpenWorkbook(source, link);
  ASSERT_TRUE(source.OpenedFile().has_value());
  EXPECT_EQ(source.OpenedFile(), FileIdentityOf(Fixture("places.xls")));
  EXPECT_NE(source.OpenedFile(), FileIdentityOf(Fixture("sheet1_upper.xls")));
  source.Close();
  EXPECT_FALSE(source.OpenedFile().has_value());
}

TEST(OpenWorkbook, SecondWorkbookReplacesTheFirst) {
  MemoryRecordSource source("mainCore");
  OpenWorkbook(source, Fixture("places.xls"));
  // Leaves an edit pending on the first workbook. Opening the second must drop it, and reading
  // places.xls again at the end must show the stored 故宫, not the edited text.
  source.SetFieldValue(0, std::string("edited"));
  OpenWorkbook(source, Fixture("sheet1_upper.xls"));
  EXPECT_FALSE(source.Editing());
  EXPECT_EQ(FieldNames(source), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(source.RecordCount(), 1);
  OpenWorkbook(source, Fixture("places.xls"));  // the same workbook again is simply re-read
  EXPECT_EQ(source.CellText(0, 0), "故宫");
}

}  // namespace
}  // namespace merrowin
