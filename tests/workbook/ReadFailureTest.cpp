/*
 * Checks the wording of workbook read failures and the exception that carries them. A small
 * builder fills a failure value with a fixed path, and a table pairs such values with the exact
 * sentence expected from ReadFailureText. A second test throws the value inside a WorkbookFailure
 * and inspects it through its base class, taking its expected wording from ReadFailureText, so the
 * literal sentences are pinned in the table alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "source/ReadFailure.h"

namespace merrowin {
namespace {

using Kind = ReadFailure::Kind;

// The defaults let a row name only the parts its kind needs; the rest stay empty or zero.
ReadFailure Make(Kind kind, std::string detail = {}, std::uint64_t offset = 0,
                 std::vector<std::string> worksheets = {}) {
  ReadFailure failure;
  failure.kind = kind;
  // The path holds non-ASCII characters, so they must come through unaltered. Expected texts spell
  // it out literally, so a change here must be made in those rows too.
  failure.path = "/data/地点.xls";
  failure.detail = std::move(detail);
  failure.offset = offset;
  failure.worksheets = std::move(worksheets);
  return failure;
}

// Every kind has its own sentence, and only what the kind uses goes into it.
TEST(ReadFailureText, OneSentencePerKind) {
  struct Row {
    const char* name;
    ReadFailure failure;
    std::string text;
  };
  // Values such as "unused" and 7 are decoys: the not-a-spreadsheet row sets detail, offset and
  // worksheets, and a leak of any of them into the sentence breaks the exact match. Offset 0 must
  // still be printed for damage. 4294967296 is 2^32, which would wrap to 0 if the offset passed
  // through 32 bits.
  const Row rows[] = {
      {"cannot open", Make(Kind::CannotOpen, "No such file or directory"),
       "Cannot open workbook \"/data/地点.xls\": No such file or directory"},
      {"not a spreadsheet", Make(Kind::NotSpreadsheet, "unused", 7, {"unused"}),
       "\"/data/地点.xls\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)"},
      {"older Excel", Make(Kind::OlderExcel),
       "\"/data/地点.xls\" is in an older Excel format (Excel 4.0 or earlier); save it as an "
       "Excel 97–2003 workbook first"},
      {"encrypted", Make(Kind::Encrypted, "unused", 7),
       "\"/data/地点.xls\" is protected by a password"},
      {"damaged at offset 0", Make(Kind::Damaged, "the part content.xml is missing", 0),
       "\"/data/地点.xls\" is damaged: the part content.xml is missing at offset 0"},
      {"damaged beyond 4 GiB", Make(Kind::Damaged, "a record runs past the end", 4294967296),
       "\"/data/地点.xls\" is damaged: a record runs past the end at offset 4294967296"},
      {"stream unreadable", Make(Kind::StreamUnreadable, "unused", 7),
       "\"/data/地点.xls\" is damaged: its workbook stream cannot be read"},
      {"no worksheets at all", Make(Kind::NoSheet1),
       "\"/data/地点.xls\" has no worksheet named sheet1 (it has no worksheets)"},
      {"one worksheet", Make(Kind::NoSheet1, "", 0, {"工作表1"}),
       "\"/data/地点.xls\" has no worksheet named sheet1 (its worksheets: 工作表1)"},
      {"worksheets in order", Make(Kind::NoSheet1, "", 0, {"Visible", "Hidden", "VeryHidden"}),
       "\"/data/地点.xls\" has no worksheet named sheet1 (its worksheets: Visible, Hidden, "
       "VeryHidden)"},
      {"sheet not found", Make(Kind::SheetNotFound, "工作表3", 7, {"工作表1", "Data"}),
       "Sheet \"工作表3\" not found; the sheets are: 工作表1, Data"},
      {"sheet not found in none", Make(Kind::SheetNotFound, "1"),
       "Sheet \"1\" not found; the workbook has no worksheets"},
      {"unknown encoding", Make(Kind::UnknownEncoding, "NO-SUCH", 7),
       "\"/data/地点.xls\" cannot be read: there is no text encoding named \"NO-SUCH\""},
      {"undecodable", Make(Kind::Undecodable, "GB18030", 4294967296),
       "\"/data/地点.xls\" cannot be read as GB18030 text: the bytes at offset 4294967296 are "
       "not a character in it"},
      {"not text", Make(Kind::NotText, "unused", 7),
       "\"/data/地点.xls\" is not text: it holds a NUL character"},
      {"beyond limits", Make(Kind::BeyondLimits, "has more than 1,048,576 rows", 7),
       "\"/data/地点.xls\" has more than 1,048,576 rows"},
      {"unreadable", Make(Kind::Unreadable, "Input/output error", 7),
       "\"/data/地点.xls\" cannot be read: Input/output error"},
  };
  for (const Row& row : rows) {
    // All rows share one assertion, so the trace tells which row failed; EXPECT lets the remaining
    // rows run.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadFailureText(row.failure), row.text);
  }
}

// The exception carries the value unchanged and shows the same sentence to whoever catches
// a plain Failure.
TEST(WorkbookFailure, IsAFailureWithItsReason) {
  const ReadFailure failure = Make(Kind::NoSheet1, "", 0, {"Data", "Other"});
  try {
    // Catching by reference keeps the thrown object's full type, which the cast below relies on;
    // catching by value would slice it to a Failure.
    throw WorkbookFailure(failure);
  } catch (const Failure& caught) {
    EXPECT_EQ(std::string(caught.what()), ReadFailureText(failure));
    const auto* typed = dynamic_cast<const WorkbookFailure*>(&caught);
    // ASSERT ends the test here on a null pointer, before the lines below dereference it.
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Reason().kind, Kind::NoSheet1);
    EXPECT_EQ(typed->Reason().path, failure.path);
    EXPECT_EQ(typed->Reason().worksheets, failure.worksheets);
  }
}

}  // namespace
}  // namespace merrowin
