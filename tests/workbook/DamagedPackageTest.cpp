#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/Failure.h"
#include "source/Workbook.h"

// The packages of tests/fixtures/make_damaged_packages.py, each damaged in one exact way.
namespace merrowin {
namespace {

std::string Damaged(const std::string& name) {
  return std::string(MERROWIN_DAMAGED_PACKAGES_DIR) + "/" + name;
}

// Each damage is named, and nothing but the message says so: no library writes to standard
// error on its own.
TEST(DamagedPackage, IsRefusedWithItsOwnMessageAlone) {
  struct Row {
    const char* file;
    std::string message;  // after the quoted path
  };
  const Row rows[] = {
      // a stored sheet whose 116.4074 became 126.4074 after the zip was made
      {"checksum_stored.xlsx",
       " is damaged: the zip member xl/worksheets/sheet1.xml fails its checksum at offset 434"},
      {"checksum_stored.ods",
       " is damaged: the zip member content.xml fails its checksum at offset "
       "1140"},
      // the bytes are right but the checksum the zip gives for them is not
      {"checksum_deflated.xlsx",
       " is damaged: the zip member xl/worksheets/sheet1.xml fails its checksum at offset 434"},
      // the same at the end of a part large enough to be read ahead
      {"checksum_large.xlsx",
       " is damaged: the zip member xl/worksheets/sheet1.xml fails its checksum at offset "
       "7194799"},
      {"attributes_late.xlsx",
       " is damaged: the part xl/worksheets/sheet1.xml has an element with more than 1,000 "
       "attributes at offset 7194704"},
      // the sheet is present, behind a local header that libgsf cannot read
      {"bad_local_header.xlsx",
       " is damaged: the zip member xl/worksheets/sheet1.xml has a bad local header at offset 902"},
      {"attributes.xlsx",
       " is damaged: the part xl/worksheets/sheet1.xml has an element with more than 1,000 "
       "attributes at offset 347"},
      // a document type in UTF-16, which no byte search for "<!DOCTYPE" sees
      {"doctype_utf16le.xlsx",
       " is damaged: the part xl/worksheets/sheet1.xml has a document type declaration at offset "
       "58"},
      {"doctype_utf16be.ods",
       " is damaged: the part content.xml has a document type declaration at offset 64"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string path = Damaged(row.file);
    ::testing::internal::CaptureStderr();
    try {
      ReadWorkbook(path);
      ADD_FAILURE() << "opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()), "\"" + path + "\"" + row.message);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

// The end record is found behind a comment of any length a zip allows.
TEST(DamagedPackage, LongestCommentsStillRead) {
  for (const char* file : {"comment_65512.xlsx", "comment_65535.xlsx"}) {
    SCOPED_TRACE(file);
    const Table table = ReadWorkbook(Damaged(file));
    EXPECT_EQ(table.FieldNames(), (std::vector<std::string>{"name", "lon", "lat"}));
    ASSERT_EQ(table.RecordCount(), 1u);
    EXPECT_EQ(table.Cell(0, 0), Value(std::string("Beijing")));
    EXPECT_EQ(table.Cell(0, 1), Value(116.4074));
    EXPECT_EQ(table.Cell(0, 2), Value(39.9042));
  }
}

}  // namespace
}  // namespace merrowin
