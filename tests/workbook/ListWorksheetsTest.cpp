#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "source/ReadFailure.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

using Kind = ReadFailure::Kind;
using Names = std::vector<std::string>;

// A file in no format that is read: a picture (a text file now reads as delimited text).
const std::string kNotSpreadsheetFile = std::string(MERROWIN_SOURCE_DIR) + "/docs/screenshot.png";

std::string Fixture(const std::string& name) {
  return std::string(MERROWIN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// What a call threw, when it threw a WorkbookFailure.
template <typename Call>
std::optional<ReadFailure> FailureOf(Call call) {
  try {
    call();
  } catch (const WorkbookFailure& failure) {
    return failure.Reason();
  }
  return std::nullopt;
}

TEST(ListWorksheets, NamesInWorkbookOrder) {
  struct Row {
    const char* file;
    Names names;
  };
  const Row rows[] = {
      {"data_sheet.xls", {"Data", "Other"}},
      {"charts_only.xls", {}},            // chart sheets are no worksheets
      {"biff5.xls", {"其他", "Sheet1"}},  // names in the code page of a BIFF5 workbook
      {"places.xls", {"说明", "sheet1"}},
      {"kinds.xlsx", {"Data", "SHEET1"}},
      {"same_sheet.xlsx", {"Sheet1"}},
      {"cells.ods", {"Other", "sheet1"}},
      {"same_sheet_libreoffice.ods", {"Sheet1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(ListWorksheets(Fixture(row.file)), row.names);
  }
}

// A workbook without sheet1 fails to read with the very names the list gives.
TEST(ListWorksheets, SameNamesAsTheNoSheet1Failure) {
  for (const char* file : {"data_sheet.xls", "charts_only.xls"}) {
    SCOPED_TRACE(file);
    const std::optional<ReadFailure> failure = FailureOf([&] { ReadWorkbook(Fixture(file)); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::NoSheet1);
    EXPECT_EQ(failure->worksheets, ListWorksheets(Fixture(file)));
  }
}

// What cannot be read cannot be listed either, and says so in the same words.
TEST(ListWorksheets, FailsAsReadingDoes) {
  struct Row {
    std::string path;
    Kind kind;
  };
  const Row rows[] = {
      {"/nonexistent/place.xls", Kind::CannotOpen},
      {Fixture(""), Kind::CannotOpen},  // a folder
      {"/dev/zero", Kind::NotSpreadsheet},
      {kNotSpreadsheetFile, Kind::NotSpreadsheet},
      {Fixture("no_workbook_stream.xls"), Kind::NotSpreadsheet},
      {Fixture("word_document.xlsx"), Kind::NotSpreadsheet},
      {Fixture("encrypted.xls"), Kind::Encrypted},
      {Fixture("encrypted.ods"), Kind::Encrypted},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const std::optional<ReadFailure> listing = FailureOf([&] { ListWorksheets(row.path); });
    const std::optional<ReadFailure> reading = FailureOf([&] { ReadWorkbook(row.path); });
    ASSERT_TRUE(listing && reading);
    EXPECT_EQ(listing->kind, row.kind);
    EXPECT_EQ(ReadFailureText(*listing), ReadFailureText(*reading));
  }
}

}  // namespace
}  // namespace merrowin
