/*
 * Opens each .xls file of a shared folder and reduces the outcome to one string, either the
 * table's size or the failure message without its quoted path. Files listed in Expected() must
 * give exactly that string. For the others it is enough that they open and can be read, or that
 * they throw a Failure whose message starts with the path and leaves the source closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "source/Failure.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

namespace fs = std::filesystem;

// What each real-world workbook gives: "fields x records" when it opens, else the failure
// after the quoted path.
const std::map<std::string, std::string>& Expected() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::map<std::string, std::string> expected = {
      {"calamine__any_sheets.xls",
       " has no worksheet named sheet1 (its worksheets: Visible, Hidden, VeryHidden)"},
      {"calamine__biff5-rich-text-string.xls", "8x15"},
      {"calamine__issue219.xls", " has no worksheet named sheet1 (its worksheets: 工作表1)"},
      {"calamine__issue_271.xls", "4x2"},
      {"calamine__issue_385.xls", " is protected by a password"},
      {"calamine__issues.xls", "1x0"},
      {"calamine__merge_cells.xls", "3x1"},
      {"calamine__ptgexp-truncated-operand.xls",
       " has no worksheet named sheet1 (its worksheets: Tab 1)"},
      {"calamine__sst_continue.xls", "1x135"},
      // one line of text ("Attachment ... not found!"): by its content, delimited text
      {"calamine__too_small.xls", "1x0"},
      {"calamine__xls_formula.xls", "1x3"},
      {"calamine__xls_wrong_decimals.xls", "1x0"},
      {"libxls__65536-rows-xls.xls", "1x1"},
      {"libxls__biff5-label-records.xls",
       " has no worksheet named sheet1 (its worksheets: worksheet1)"},
      {"libxls__dates-1904.xls", "5x0"},
      {"libxls__xls2csv_ole_read_MSAT_772.xls",
       " is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"poi__19599-2.xls", " has no worksheet named sheet1 (its worksheets: 汇总, 订阅上行列表)"},
      {"poi__61287.xls", " has no worksheet named sheet1 (its worksheets: 第一页)"},
      {"poi__testEXCEL_4.xls",
       " is in an older Excel format (Excel 4.0 or earlier); save it as an Excel 97–2003 "
       "workbook first"},
      {"xlrd__corrupted_error.xls",
       " has no worksheet named sheet1 (its worksheets: Трубы ВГП, Трубы эл.св, Трубы "
       "профильные, УГОЛОК, ШВЕЛЛЕР, ЛИСТ, КВАДРАТ, КРУГ,АРМАТУРА, ПОЛОСА)"},
      {"xlrd__formula_test.xls", "2x7"},
      {"xlrd__namesdemo.xls", "1x0"},
  };
  return expected;
}

// Every workbook in the shared folder opens or fails with a message that names it; the ones
// listed above give exactly the listed result.
TEST(Corpus, EveryWorkbookOpensOrFailsClearly) {
  const fs::path dir(MERROWIN_CORPUS_DIR);
  // Without the folder the test counts as skipped, not as failed, so the suite still runs on a
  // machine that does not have the workbooks.
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no workbook folder at " << dir;
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".xls") continue;
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().string();
    SCOPED_TRACE(name);
    ++seen;
    // A new source for each file, so that nothing from one workbook can reach the next, and
    // IsOpen() below speaks of this file alone.
    MemoryRecordSource source("mainCore");
    std::string result;
    try {
      OpenWorkbook(source, path);
      // Fields come first: 8 fields and 15 records give "8x15", and a table with one field name
      // and no records gives "1x0".
      result = std::to_string(source.FieldCount()) + "x" + std::to_string(source.RecordCount());
      // Reads every cell and drops the text. A Failure thrown here replaces the size in the result
      // and has to pass the same checks as one from opening.
      for (int r = 0; r < source.RecordCount(); ++r) {
        for (int f = 0; f < source.FieldCount(); ++f) source.CellText(r, f);
      }
    } catch (const Failure& failure) {
      const std::string message = failure.what();
      const std::string prefix = "\"" + path + "\"";
      // Must stop the test on a mismatch: substr below throws when the message is shorter than the
      // prefix.
      ASSERT_EQ(message.compare(0, prefix.size(), prefix), 0) << message;
      result = message.substr(prefix.size());
      EXPECT_FALSE(source.IsOpen());
    }
    const auto known = Expected().find(name);
    if (known != Expected().end()) {
      EXPECT_EQ(result, known->second);
    }
  }
  // A folder that exists but holds no .xls file would otherwise pass with nothing checked.
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace merrowin
