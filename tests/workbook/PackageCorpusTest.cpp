/*
 * Reads each .xlsx, .xlsm and .ods workbook in a shared corpus folder and compares the outcome
 * with a table keyed by file name. An entry gives either the size of the resulting table with a
 * few sample cells and leading field names, or the message the reader must fail with. The check
 * runs both ways: a file without an entry stops the test, and an entry without a file makes the
 * final count differ. Adding or removing a corpus workbook therefore means changing the table as
 * well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "source/Failure.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

namespace fs = std::filesystem;

// Starts with a space because the test puts the quoted path directly in front of it.
const std::string kNotSpreadsheet =
    " is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)";

// One cell of a record: record, field, value.
struct CellCheck {
  // Both count from 0, and the record comes first, as in Table::Cell. The size in Outcome::result
  // runs the other way, fields before records: in a 2x4 table, {2, 1, "Zoe"} is the third record's
  // second field.
  std::size_t record, field;
  Value value;
};

// What a real-world workbook gives: "fields x records" and some of its cells when it opens,
// else the failure after the quoted path.
struct Outcome {
  // The defaults keep the entries short: a failure needs just its message, and a table can leave
  // out the cells or the field names. An entry with names but no cells writes {} in between, as
  // {"1x0", {}, {"0"}} does.
  Outcome(std::string result, std::vector<CellCheck> cells = {},
          std::vector<std::string> firstFields = {})
      : result(std::move(result)), cells(std::move(cells)), firstFields(std::move(firstFields)) {}

  // Holds either kind of outcome with nothing to mark which. The test compares it with the size
  // when the workbook opens and with the message when it fails, so a workbook that opens where a
  // failure is listed does not match.
  std::string result;
  // Samples only, chosen per workbook; cells that are not listed go unchecked, and for a failure
  // the list is left empty.
  std::vector<CellCheck> cells;
  std::vector<std::string> firstFields;  // the leading field names, when they matter
};

// The map is built on the first call and shared afterwards, so the iterators that the test gets
// from separate calls belong to the same map and may be compared.
const std::map<std::string, Outcome>& Expected() {
  // Names in the header are not records, so "1x0" is a sheet with a single heading and nothing
  // below it, and "0x0" is a sheet1 without content. Dates are day serials: 36610.0 / 86400 is the
  // time 10:10:10. The 1900 and 1904 date workbooks both list 44198 for their first cell, since
  // serials of the 1904 system are shifted onto the common scale. Currency is in ten-thousandths,
  // so Currency{1230000} is 123.
  static const std::map<std::string, Outcome> expected = {
      // dates by number format in the 1900 and 1904 systems; an elapsed-time format
      {"calamine__date.xlsx", {"2x2", {{0, 0, DateTime{44198}}, {0, 1, 16.0}}, {"1/1/2021"}}},
      {"calamine__date_1904.xlsx",
       {"2x2", {{0, 0, DateTime{44198}}, {1, 0, DateTime{1472.6320601851853}}}}},
      {"calamine__date_quoted_format.xlsx", {"1x3", {{2, 0, DateTime{44197}}}}},
      // its workbook's relationships are garbled, and fail their CRC-32 (unzip -t agrees)
      {"calamine__issue252.xlsx",
       {" is damaged: the zip member xl/_rels/workbook.xml.rels fails its checksum at offset 697"}},
      // formatted empty cells to XFD1048576 do not stretch the table
      {"calamine__issue_174.xlsx", {"11x1", {{0, 1, "Test Contact Name"}, {0, 10, "My Company?"}}}},
      {"calamine__issues.xlsx", {"1x0", {}, {"0"}}},
      // parts at the package root, cells without r
      {"calamine__minimal_package.xlsx", {"36x195", {{1, 0, "BKG_NUM"}, {2, 0, "4894831"}}}},
      {"calamine__nonstandard-xml-ns-prefix.xlsx", {"2x2", {{0, 0, 1.0}, {1, 1, 4.0}}, {"a", "b"}}},
      {"calamine__pass_protected.xlsx", {" is protected by a password"}},
      {"calamine__richtext-after-plain.xlsx", {"4x1", {{0, 0, "tvalrval1rval2"}}}},
      // phonetic runs are no part of the text
      {"calamine__rph.xlsx", {"1x0", {}, {"課きく　毛こ"}}},
      {"exceldatareader__EmptyZipFile.xlsx", {kNotSpreadsheet}},
      {"exceldatareader__Test10x10000.xlsx", {"10x9999", {{9998, 9, "1x10"}}, {"col1", "col2"}}},
      {"exceldatareader__Test_git_issue_283_TimeSpan.xlsx",
       {"4x8", {{0, 0, DateTime{1}}, {0, 3, 1.0}}}},
      {"exceldatareader__Test_num_double_date_bool_string.xlsx",
       {"6x29",
        {{0, 0, 2.0}, {0, 1, 2.04}, {0, 2, DateTime{39951}}, {1, 4, "next value is null"}}}},
      // the same in Strict namespaces, dates as t="d"
      {"exceldatareader__strict-Test_num_double_date_bool_string.xlsx",
       {"6x29",
        {{0, 0, 2.0}, {0, 1, 2.04}, {0, 2, DateTime{39951}}, {1, 4, "next value is null"}}}},
      {"phpspreadsheet__issue.3464.xlsx",
       {"1x0", {}, {"产品介绍\n(这是一行示例数据，在导入时需要删除该行)"}}},
      {"phpspreadsheet__issue.3613.xlsx", {"0x0"}},
      {"phpspreadsheet__issue.3654.xlsx",
       {" has no worksheet named sheet1 (its worksheets: Data)"}},
      {"poi__49273.xlsx",
       {"27x1", {{0, 2, Currency{1000000}}, {0, 4, DateTime{40258}}, {0, 9, "adffd"}}}},
      {"poi__51519.xlsx", {"4x17", {{0, 1, "豊田"}, {0, 2, "豊田車会社"}}}},
      {"poi__52575_main.xlsx", {" has no worksheet named sheet1 (its worksheets: Tabelle1)"}},
      {"poi__59132.xlsx", {"2x4", {{0, 0, "Tom"}, {2, 1, "Zoe"}}, {"Peter", "Peter_1"}}},
      {"poi__59746_NoRowNums.xlsx", {" has no worksheet named sheet1 (its worksheets: Features)"}},
      {"poi__Booleans.xlsx", {"3x4", {{0, 0, true}, {2, 0, false}, {0, 2, "true from copy"}}}},
      {"poi__InlineString.xlsx", {"1x0", {}, {"😜more text"}}},
      {"poi__MalformedSSTCount.xlsx", {"4x2", {{0, 3, "sadf"}, {1, 0, 23.0}}}},
      {"poi__SimpleStrict.xlsx", {"3x5", {{0, 0, "test 2"}, {0, 2, 2.0}}}},
      {"poi__TwoSheetsOneHidden.xlsx", {"1x0", {}, {"Sheet1A1"}}},
      // cached error results read as their text
      {"poi__bug67784.xlsx", {"2x8", {{0, 0, true}, {1, 0, "#DIV/0!"}, {2, 0, "#VALUE!"}}}},
      // a local header for [Content_Types].xml, and no directory
      {"poi__clusterfuzz-testcase-minimized-XLSX2CSVFuzzer-5636439151607808.xlsx",
       {" is damaged: its zip directory cannot be read at offset 372"}},
      {"poi__reordered_sheets.xlsx", {"0x0"}},
      {"poi__stress020.xlsx", {"14x43", {{1, 1, "单位"}, {1, 2, "1月"}}}},
      {"poi__xlmmacro.xlsm", {"0x0"}},
      {"roo__datetime.xlsx", {"3x7", {{0, 0, Value{}}}, {"11/21/1961"}}},
      {"sheetjs__1904.xlsx", {"4x4", {{0, 0, 11.0}, {0, 1, DateTime{1473}}, {0, 2, "1904-01-12"}}}},
      {"sheetjs__DataTypesFormats.xlsx",
       {"2x5", {{0, 1, DateTime{44035.375}}, {1, 1, Currency{1230000}}, {2, 1, 0.9876}}}},
      {"sheetjs__ErrorTypes.xlsx", {" has no worksheet named sheet1 (its worksheets: RawErrors)"}},
      {"sheetjs__LONumbers.xlsx", {"10x37", {{0, 0, "GENERAL"}, {1, 1, DateTime{1}}}}},
      {"sheetjs__minimal_112.xlsx", {" has no worksheet named sheet1 (its worksheets: Sheet 1)"}},
      {"sheetjs__wtf_path.xlsx",
       {" has no worksheet named sheet1 (its worksheets: SheetJS, Hidden)"}},
      {"sheetjs__xlsx-stream-d-date-cell.xlsx",
       {"4x12",
        {{1, 3, 1.23456789e+22}, {2, 1, true}, {3, 1, DateTime{41684 + 30468.765 / 86400}}},
        {"String", "てすと", "&'\";<>", "&amp;"}}},
      {"tealeg__badfile_noWorksheets.xlsx",
       {" has no worksheet named sheet1 (its worksheets: Tabelle1, Tabelle2, Tabelle3)"}},
      // the dimension says N3; the values say otherwise
      {"tealeg__namespaced.xlsx", {"13x1", {{0, 0, "w"}, {0, 2, Value{}}}}},
      {"tealeg__testchartsheet.xlsx", {"1x4", {{0, 0, 1.0}, {3, 0, 4.0}}, {"Value"}}},
      {"tealeg__v3.xlsx",
       {" has no worksheet named sheet1 (its worksheets: 源数据, 规则, 示例1, 示例2, 示例3)"}},
      {"xlsx2csv__input-weird.xlsx", {"1x0", {}, {"Some data"}}},
      {"xlsx2csv__no_cell_ids.xlsx", {"13x1", {{0, 0, "At the moment no data for report"}}}},
      {"xlsxwriter__formula_results01.xlsx",
       {"1x11", {{0, 0, "Foo"}, {1, 0, true}, {2, 0, false}, {3, 0, "#DIV/0!"}, {4, 0, "#N/A"}}}},
      // control characters written as _xHHHH_
      {"xlsxwriter__shared_strings01.xlsx",
       {"1x126", {{0, 0, "\x01"}, {8, 0, "\t"}, {9, 0, "\n"}, {10, 0, "\x0B"}}}},
      {"calamine__covered.ods", {"1x1", {{0, 0, "a2"}}, {"a1"}}},
      {"calamine__date.ods",
       {"2x3",
        {{0, 0, DateTime{44197 + 36610.0 / 86400}},
         {1, 0, DateTime{36610.0 / 86400}},
         {2, 1, 18.0}}}},
      {"calamine__issue_594_dos.ods",
       {" is damaged: the part content.xml has a cell beyond column 16,384 at offset 516"}},
      {"calamine__issues.ods", {"1x0", {}, {"0"}}},
      {"calamine__number_rows_repeated.ods", {"2x7", {{0, 0, "C"}, {1, 1, "D"}, {2, 0, Value{}}}}},
      {"calamine__picture.ods",
       {" has no worksheet named sheet1 (its worksheets: 工作表1, 工作表2, 工作表3)"}},
      {"calamine__special_cells.ods",
       {"1x4",
        {{0, 0, "Value  With spaces"}, {2, 0, " Value   With spaces before and after "}},
        {"Split\nLine"}}},
      {"calamine__with-annotation.ods",
       {" has no worksheet named sheet1 (its worksheets: table1)"}},
      {"phpspreadsheet__data.ods",
       {"3x11",
        {{0, 0, 0.1},
         {2, 0, Currency{100000}},
         {2, 2, Currency{101200}},
         {6, 0, "This has    4 spaces before and 2 after  "},
         {9, 0, "test with new \nLines"}}}},
      {"phpspreadsheet__issue.4528.ods",
       {" has no worksheet named sheet1 (its worksheets: Francais)"}},
      {"roo__encrypted-letmein.ods", {" is protected by a password"}},
      {"roo__simple_spreadsheet_from_italo.ods",
       {"6x9",
        {{0, 0, DateTime{39209}}, {0, 1, 9.25}, {0, 5, "Task 1"}},
        {"Date", "Start time", "End time"}}},
  };
  return expected;
}

// Every .xlsx, .xlsm and .ods file in the shared folder gives exactly the listed result.
TEST(PackageCorpus, EveryWorkbookOpensOrFailsAsListed) {
  // The corpus lies beside the source tree, not inside it, so a checkout on its own may lack it.
  const fs::path dir(std::string(MERROWIN_SOURCE_DIR) + "/../shared/xlsx-corpus");
  // Only a missing folder skips the test. A folder that is there but incomplete fails at the final
  // count.
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no workbook folder at " << dir;
  std::size_t seen = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string extension = entry.path().extension().string();
    // Other files in the folder are passed over and not counted. The comparison is case-sensitive,
    // so a name ending in .XLSX would be passed over too.
    if (extension != ".xlsx" && extension != ".xlsm" && extension != ".ods") continue;
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().string();
    SCOPED_TRACE(name);
    const auto known = Expected().find(name);
    // Ends the whole test at the first unlisted workbook, because the entry is dereferenced just
    // below.
    ASSERT_NE(known, Expected().end()) << "a workbook without an expected result";
    // Counted before reading, so workbooks that are expected to fail are included in the total.
    ++seen;
    const Outcome& outcome = known->second;
    try {
      const Table table = ReadWorkbook(path);
      // Written with fields first to match the form of the table: 4 fields and 17 records give
      // "4x17".
      EXPECT_EQ(std::to_string(table.FieldCount()) + "x" + std::to_string(table.RecordCount()),
                outcome.result);
      for (const CellCheck& cell : outcome.cells) {
        EXPECT_EQ(table.Cell(cell.record, cell.field), cell.value)
            << "record " << cell.record << ", field " << cell.field;
      }
      // Bounded by both sizes, so a table with too few fields is not read past its end. The check
      // after the loop reports that shortage.
      for (std::size_t i = 0; i < outcome.firstFields.size() && i < table.FieldCount(); ++i) {
        EXPECT_EQ(table.FieldNames()[i], outcome.firstFields[i]);
      }
      EXPECT_GE(table.FieldCount(), outcome.firstFields.size());
    } catch (const Failure& failure) {
      // The message begins with the path in quotes, which depends on where the corpus lies, so the
      // table stores just the part after it. A workbook listed with a size that fails to open ends
      // up here as well, and the mismatch shows the real message.
      EXPECT_EQ(std::string(failure.what()), "\"" + path + "\"" + outcome.result);
    }
  }
  // File names in one folder are distinct and each one counted has an entry, so equal totals mean
  // that no listed workbook is missing.
  EXPECT_EQ(seen, Expected().size());
}

}  // namespace
}  // namespace merrowin
