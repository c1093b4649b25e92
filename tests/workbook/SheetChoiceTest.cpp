/*
 * Checks how a chosen sheet is found among a workbook's worksheets and how ReadWorkbook acts on
 * that choice. The first two tests call the lookups directly on lists of names; the later ones put
 * the choice or the text options into a ReadRequest and compare the Table that comes back or the
 * WorkbookFailure thrown. Each test loops over a table of rows, and SCOPED_TRACE adds the row to a
 * failure's message, since the line number alone would not tell which row failed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "source/NameChoice.h"
#include "source/ReadFailure.h"
#include "source/SheetChoice.h"
#include "source/Workbook.h"

namespace merrowin {
namespace {

using Kind = ReadFailure::Kind;
using Names = std::vector<std::string>;

// MERROWIN_SOURCE_DIR has to come from the build; with it the path does not depend on the
// directory the tests happen to run in.
std::string Fixture(const std::string& name) {
  return std::string(MERROWIN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

std::string CsvFixture(const std::string& name) {
  return std::string(MERROWIN_CSV_FIXTURE_DIR) + "/" + name;
}

TEST(NameChoice, FindsByNameThenLooselyThenByNumber) {
  struct Row {
    const char* name;
    std::string wanted;
    Names names;
    std::optional<std::size_t> found;
  };
  // "Lat (deg)" and "lat(deg)" differ just in case and blanks, so an exact match must give 2 while
  // "LAT(DEG)", which fits both loosely, gives the earlier one, 1. Numbers wanted count from 1 and
  // positions found from 0: "5" gives 4, and "6" is past the five names.
  const Names header = {"名称", "Lat (deg)", "lat(deg)", "2024", "x"};
  // The row wanting " " has "" among its names because the two would be equal once blanks are
  // dropped; such a match must not count.
  const std::vector<Row> rows = {
      {"exact", "lat(deg)", header, 2},
      {"letter case and blanks", "LAT(DEG)", header, 1},
      {"blanks inside", "Lat(deg )", header, 1},
      {"Chinese exactly", "名称", header, 0},
      {"a name that is digits wins over the number", "2024", header, 3},
      {"a number from 1", "1", header, 0},
      {"the last number", "5", header, 4},
      {"one past the last", "6", header, std::nullopt},
      {"zero", "0", header, std::nullopt},
      {"a number with a sign", "+1", header, std::nullopt},
      {"a number with blanks", " 1", header, std::nullopt},
      {"no such name", "经度", header, std::nullopt},
      {"blanks only never match loosely", " ", {"", "a"}, std::nullopt},
      {"no names", "1", {}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindNameOrNumber(row.wanted, row.names), row.found);
  }
}

TEST(SheetChoice, FindsTheChosenSheet) {
  struct Row {
    const char* name;
    SheetChoice choice;
    Names worksheets;
    std::optional<std::size_t> found;
  };
  // A choice left as {} wants sheet1 in any letter case and finds nothing without it, whereas
  // SheetOneOrFirst falls back to position 0. Named("2") may still mean the second sheet when no
  // sheet bears that name.
  const std::vector<Row> rows = {
      {"sheet1 in any case", {}, {"Data", "SHEET1"}, 1},
      {"no sheet1", {}, {"工作表1", "工作表2"}, std::nullopt},
      {"sheet1 before the first", {SheetChoice::Kind::SheetOneOrFirst}, {"Data", "Sheet1"}, 1},
      {"else the first", {SheetChoice::Kind::SheetOneOrFirst}, {"工作表1", "工作表2"}, 0},
      {"nothing to take", {SheetChoice::Kind::SheetOneOrFirst}, {}, std::nullopt},
      {"by name", SheetChoice::Named("工作表2"), {"工作表1", "工作表2"}, 1},
      {"by number in a name", SheetChoice::Named("2"), {"工作表1", "工作表2"}, 1},
      {"by number", SheetChoice::Numbered(1), {"a", "b"}, 0},
      {"number beyond", SheetChoice::Numbered(3), {"a", "b"}, std::nullopt},
      {"number zero", SheetChoice::Numbered(0), {"a", "b"}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindChosenSheet(row.choice, row.worksheets), row.found);
  }
}

// Every format reads the sheet chosen; the one-pass .ods reader reads again for a choice it
// can only know at the end (the first sheet, a name in other letters).
TEST(SheetChoice, EveryFormatReadsTheChosenSheet) {
  struct Row {
    const char* file;
    SheetChoice choice;
    // The name as the workbook spells it, not as it was asked for: "OTHER" must come back as
    // "Other".
    std::string sheetName;
    // Left empty where a row checks the sheet's name alone.
    std::string firstField;
  };
  // The order of sheets matters here: kinds.xlsx holds Data before SHEET1 and cells.ods holds
  // Other before sheet1, so SheetOneOrFirst has to pass over a first sheet in both. data_sheet.xls
  // has Data and Other, so the same choice falls back to Data.
  const std::vector<Row> rows = {
      {"data_sheet.xls", SheetChoice::Named("Other"), "Other", "b"},
      {"data_sheet.xls", SheetChoice::Numbered(1), "Data", "a"},
      {"data_sheet.xls", {SheetChoice::Kind::SheetOneOrFirst}, "Data", "a"},
      {"kinds.xlsx", SheetChoice::Named("data"), "Data", "not this one"},
      {"kinds.xlsx", {SheetChoice::Kind::SheetOneOrFirst}, "SHEET1", "id31"},
      {"cells.ods", SheetChoice::Named("Other"), "Other", "no"},
      {"cells.ods", SheetChoice::Named("OTHER"), "Other", "no"},
      {"cells.ods", SheetChoice::Named("1"), "Other", "no"},
      {"cells.ods", {SheetChoice::Kind::SheetOneOrFirst}, "sheet1", ""},
      {"same_sheet_libreoffice.ods", {SheetChoice::Kind::SheetOneOrFirst}, "Sheet1", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " " + row.sheetName);
    ReadRequest request;
    request.sheet = row.choice;
    const Table table = ReadWorkbook(Fixture(row.file), request);
    EXPECT_EQ(table.SheetName(), row.sheetName);
    if (!row.firstField.empty()) {
      // ASSERT leaves the test at once, which keeps the next line from indexing an empty vector.
      ASSERT_FALSE(table.FieldNames().empty());
      EXPECT_EQ(table.FieldNames()[0], row.firstField);
    }
  }
}

TEST(SheetChoice, AMissingSheetNamesThoseThereAre) {
  struct Row {
    const char* file;
    SheetChoice choice;
    std::string text;
  };
  // A number is quoted in the message just like a name, so Numbered(3) and Named("3") read alike.
  // Charts are not offered as sheets: even asking for "Chart1" reports a workbook without
  // worksheets.
  const std::vector<Row> rows = {
      {"data_sheet.xls", SheetChoice::Named("Nope"),
       "Sheet \"Nope\" not found; the sheets are: Data, Other"},
      {"data_sheet.xls", SheetChoice::Numbered(3),
       "Sheet \"3\" not found; the sheets are: Data, Other"},
      {"kinds.xlsx", SheetChoice::Named("3"),
       "Sheet \"3\" not found; the sheets are: Data, SHEET1"},
      {"cells.ods", SheetChoice::Named("工作表1"),
       "Sheet \"工作表1\" not found; the sheets are: Other, sheet1"},
      {"charts_only.xls", SheetChoice::Named("Chart1"),
       "Sheet \"Chart1\" not found; the workbook has no worksheets"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ReadRequest request;
    request.sheet = row.choice;
    try {
      ReadWorkbook(Fixture(row.file), request);
      // Reached when nothing was thrown. ADD_FAILURE records that and lets the loop go on to the
      // remaining rows.
      ADD_FAILURE() << "read";
    } catch (const WorkbookFailure& failure) {
      EXPECT_EQ(failure.Reason().kind, Kind::SheetNotFound);
      // row.text is a std::string, so this compares the characters of the whole message, not
      // pointers.
      EXPECT_EQ(failure.what(), row.text);
    }
  }
}

// Delimited text comes through the door by its content, whatever its name, as one sheet named
// after the file; the request's encoding and delimiter reach the reader.
TEST(SheetChoice, TheDoorReadsDelimitedText) {
  struct Row {
    const char* file;
    DelimitedTextOptions text;
    Names fields;
  };
  // The options are the encoding, then the delimiter, and {} leaves both for the reader to work
  // out. With ';' given, ambiguous.csv must keep "b,c" as one field.
  const std::vector<Row> rows = {
      {"utf8.csv", {}, {"名称", "经度", "纬度", "备注"}},
      {"gbk.csv", {}, {"名称", "经度", "纬度", "备注"}},
      {"utf16le.csv", {}, {"名称", "经度", "纬度", "备注"}},
      {"tab.tsv", {}, {"名称", "坐标", "说明"}},
      {"pipe.txt", {}, {"名称", "坐标", "说明"}},
      {"ambiguous.csv", {{}, ';'}, {"a", "b,c"}},
      {"latin1.csv", {"ISO-8859-1", {}}, {"Ort", "Land"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    ReadRequest request;
    request.text = row.text;
    // No fixture yields a sheet of this name; the read must succeed all the same, because
    // delimited text has one sheet and nothing to choose.
    request.sheet = SheetChoice::Named("ignored");
    const Table table = ReadWorkbook(CsvFixture(row.file), request);
    EXPECT_EQ(table.FieldNames(), row.fields);
    // Cuts at the first dot, so "utf8.csv" gives "utf8". A fixture with a second dot in its name
    // would need another rule here.
    const std::string stem = std::string(row.file).substr(0, std::string(row.file).find('.'));
    EXPECT_EQ(table.SheetName(), stem);
    // Listing gets the path without the request, so latin1.csv has to be listed without being told
    // its encoding.
    EXPECT_EQ(ListWorksheets(CsvFixture(row.file)), Names{stem});
  }
}

TEST(SheetChoice, DelimitedTextFailuresAreTyped) {
  struct Row {
    const char* file;
    DelimitedTextOptions text;
    Kind kind;
  };
  // utf8.csv reads well in the test above, so its row fails through the encoding's name alone.
  const std::vector<Row> rows = {
      {"utf8.csv", {"NO-SUCH-ENCODING", {}}, Kind::UnknownEncoding},
      {"undecodable.csv", {"UTF-8", {}}, Kind::Undecodable},
      {"nul.csv", {"UTF-8", {}}, Kind::NotText},
      {"cell_32768.csv", {}, Kind::BeyondLimits},
      {"columns_16385.csv", {}, Kind::BeyondLimits},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    ReadRequest request;
    request.text = row.text;
    try {
      ReadWorkbook(CsvFixture(row.file), request);
      ADD_FAILURE() << "read";
    } catch (const WorkbookFailure& failure) {
      EXPECT_EQ(failure.Reason().kind, row.kind);
      // The failure carries the path as it was handed to ReadWorkbook, directory included.
      EXPECT_EQ(failure.Reason().path, CsvFixture(row.file));
    }
  }
}

}  // namespace
}  // namespace merrowin
