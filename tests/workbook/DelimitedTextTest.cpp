/*
 * Tests the reading of a whole delimited text file, from an open stdio file to a Table, with
 * fixtures in several encodings, delimiters and sizes. ReadFixture opens a fixture and reads it;
 * Contents flattens the table into rows of strings, and Refusal turns a Failure into its message,
 * so that most cases are one comparison. The encoding and the delimiter are each worked out from
 * the bytes unless the options give them. The last test covers LooksLikeDelimitedText, which
 * judges a file by its first bytes alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../core/RecordedProgress.h"
#include "source/Failure.h"
#include "source/csv/DelimitedText.h"

namespace merrowin {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string CsvFixture(const std::string& name) {
  return std::string(MERROWIN_CSV_FIXTURE_DIR) + "/" + name;
}

Table ReadFixture(const std::string& name, const DelimitedTextOptions& options = {},
                  Progress* progress = nullptr) {
  const std::string path = CsvFixture(name);
  // Closes the file on return and also when reading throws. Binary mode keeps line ends and byte
  // offsets as they are in the file.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  // Not a Failure, so Refusal does not catch it and a missing fixture cannot be taken for a
  // refused one.
  if (!file) throw std::runtime_error("no fixture " + path);
  // The path is what messages quote, while the bare name becomes the table's sheet name.
  return ReadDelimitedText(file.get(), path, options, name, progress);
}

// The field names, then every record; a cell that is not a text shows as <not text>.
Rows Contents(const Table& table) {
  // The field names are row 0, so record 0 is at index 1.
  Rows rows = {table.FieldNames()};
  for (std::size_t r = 0; r < table.RecordCount(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (std::size_t f = 0; f < table.FieldCount(); ++f) {
      // Held in a local because text points into it.
      const Value cell = table.Cell(r, f);
      const auto* text = std::get_if<std::string>(&cell);
      // An empty cell and an empty string both show as "". A number or a date made from the text
      // would show as <not text> and fail the comparison.
      row.push_back(text != nullptr                                ? *text
                    : std::holds_alternative<std::monostate>(cell) ? ""
                                                                   : "<not text>");
    }
  }
  return rows;
}

// The Failure's message when reading the fixture fails.
std::string Refusal(const std::string& name, const DelimitedTextOptions& options = {}) {
  try {
    ReadFixture(name, options);
  } catch (const Failure& failure) {
    return failure.what();
  }
  // Stands for success; no expected message has this text.
  return "read";
}

const Rows kPlaces = {
    {"名称", "经度", "纬度", "备注"},
    {"天安门", "116.397428", "39.90923", "北京市东城区"},
    {"外滩", "121.4901", "31.2397", "黄浦江畔"},
    {"西湖", "120.15", "30.25", "杭州 西湖区"},
};
// The cells hold commas, semicolons and pipes, so a wrong choice of delimiter, or a quote not
// respected, changes the rows.
const Rows kMixed = {
    {"名称", "坐标", "说明"},
    {"天安门", "116.397428,39.90923", "a;b|c"},
    {"外滩", "121.4901,31.2397", "x;y|z"},
};

TEST(DelimitedText, DecodesEveryEncodingToTheSameTable) {
  struct Row {
    const char* file;
    std::optional<std::string> encoding;
  };
  // Rows without an encoding leave it to the reader. A byte order mark must not stay in the text,
  // or the first field name would differ from 名称.
  const std::vector<Row> rows = {
      {"utf8.csv", {}},          {"utf8_bom.csv", {}},        {"gbk.csv", {}},
      {"utf16le.csv", {}},       {"utf16be.csv", {}},         {"gbk.csv", "GBK"},
      {"utf8_bom.csv", "UTF-8"}, {"utf16le.csv", "UTF-16LE"}, {"utf16le.csv", "UTF-16"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " " + row.encoding.value_or("sniffed"));
    const Table table = ReadFixture(row.file, {row.encoding, {}});
    EXPECT_EQ(Contents(table), kPlaces);
    EXPECT_EQ(table.SheetName(), row.file);
  }
}

TEST(DelimitedText, ReadsGb18030ThatStartsAsAscii) {
  const Table table = ReadFixture("gbk_late.csv");
  ASSERT_EQ(table.RecordCount(), 8001u);
  // The Chinese text is checked in the last of 8001 records, far behind the start of the file.
  EXPECT_EQ(Contents(table).back(), (std::vector<std::string>{"北京", "116.4"}));
}

TEST(DelimitedText, EncodingOverrideDecidesWhatTheBytesSay) {
  EXPECT_EQ(Contents(ReadFixture("latin1.csv", {"ISO-8859-1", {}})),
            (Rows{{"Ort", "Land"}, {"Zürich", "Schweiz"}, {"Köln", "Deutschland"}}));
  // Without it the bytes are GB18030, and ü and the r after it make one Chinese character.
  EXPECT_NE(Contents(ReadFixture("latin1.csv"))[1][0], "Zürich");
}

TEST(DelimitedText, SniffsTheDelimiterOrTakesTheOneGiven) {
  struct Row {
    const char* file;
    std::optional<char> delimiter;
    Rows expected;
  };
  Rows pipes = kMixed;
  for (auto& row : pipes) {
    // The cells of the pipe fixture have a slash where the others have a pipe: a;b|c becomes
    // a;b/c.
    for (auto& cell : row) std::replace(cell.begin(), cell.end(), '|', '/');
  }
  // In ambiguous.csv comma and semicolon split equally well, so the comma is taken: a;b and c.
  // Given the semicolon, the same line becomes a and b,c.
  const std::vector<Row> rows = {
      {"semicolon.csv", {}, kMixed},
      {"tab.tsv", {}, kMixed},
      {"pipe.txt", {}, pipes},
      {"ambiguous.csv", {}, {{"a;b", "c"}, {"1;2", "3"}}},
      {"ambiguous.csv", ';', {{"a", "b,c"}, {"1", "2,3"}}},
      // A quote that does not start a field is a character like any other.
      {"semicolon.csv",
       '\t',
       {{"名称;坐标;说明"},
        {"天安门;116.397428,39.90923;\"a;b|c\""},
        {"外滩;121.4901,31.2397;\"x;y|z\""}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " " + (row.delimiter ? *row.delimiter : '?'));
    EXPECT_EQ(Contents(ReadFixture(row.file, {{}, row.delimiter})), row.expected);
  }
}

TEST(DelimitedText, KeepsQuotedTextAndEveryCellAsWritten) {
  struct Row {
    const char* file;
    Rows expected;
  };
  // In the ragged file the widest record has 5 cells but the first line only 3, so the two columns
  // without a name become COLUMN1 and COLUMN2 and the shorter records are filled with empty cells.
  const std::vector<Row> rows = {
      {"quoted.csv",
       {{"name", "text", "quote"},
        {"line, break", "first\r\nsecond", "say \"hi\""},
        {"lf only", "one\ntwo", ""},
        {"plain", "", "x"}}},
      {"cr_lines.csv", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
      {"coordinates.csv", {{"名称", "坐标"}, {"天安门", "116.397428,39.90923"}}},
      // No number, date, boolean or formula is made of a text; nothing is trimmed.
      {"as_written.csv",
       {{"code", "amount", "padded"}, {"007", "1.50", " 3 "}, {"=1+1", "TRUE", "2024-01-01"}}},
      // The table is the bounding box of the filled cells; the blank line stays a record.
      {"ragged.csv",
       {{"名称", "经度", "纬度", "COLUMN1", "COLUMN2"},
        {"一", "1", "", "", ""},
        {"二", "2", "3", "4", "5"},
        {"", "", "", "", ""},
        {"三", "3", "3", "", ""}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(Contents(ReadFixture(row.file)), row.expected);
  }
}

TEST(DelimitedText, ReadsUpToASheetsLimitsAndRefusesBeyond) {
  // The limit counts UTF-16 units but size() counts UTF-8 bytes: 32767 characters of three bytes
  // each are 98301 bytes.
  EXPECT_EQ(Contents(ReadFixture("cell_32767.csv"))[1][0].size(), 32767u * 3);
  EXPECT_EQ(ReadFixture("columns_16384.csv").FieldCount(), 16384u);
  // The first of the 1048576 rows gives the field names, which leaves 1048575 records.
  EXPECT_EQ(ReadFixture("rows_1048576.csv").RecordCount(), 1048575u);
  struct Row {
    const char* file;
    std::string refusal;
  };
  // Positions count lines of the file from 1, with the field names as row 1, so row 2 is the first
  // record. Each file here goes past one limit, while those above sit exactly on it.
  const std::vector<Row> rows = {
      {"cell_32768.csv", " has a cell longer than 32,767 characters (row 2, column 1)"},
      {"cell_surrogates.csv", " has a cell longer than 32,767 characters (row 2, column 1)"},
      {"cell_1mb.csv", " has a cell longer than 32,767 characters (row 2, column 2)"},
      {"columns_16385.csv", " has more than 16,384 columns (row 2)"},
      {"rows_1048577.csv", " has more than 1,048,576 rows"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(Refusal(row.file), "\"" + CsvFixture(row.file) + "\"" + row.refusal);
  }
}

TEST(DelimitedText, RefusesWhatDoesNotDecode) {
  struct Row {
    const char* file;
    std::optional<std::string> encoding;
    std::string refusal;
  };
  // An encoding that is given is not replaced by a better guess: gbk.csv starts with C3 FB, and FB
  // cannot follow C3 in UTF-8, so reading it as UTF-8 fails at offset 0.
  const std::vector<Row> rows = {
      {"undecodable.csv",
       {},
       " cannot be read as GB18030 text: the bytes at offset 7 are not a character in it"},
      {"gbk.csv", "UTF-8",
       " cannot be read as UTF-8 text: the bytes at offset 0 are not a character in it"},
      {"utf8.csv", "NO-SUCH", " cannot be read: there is no text encoding named \"NO-SUCH\""},
      {"nul.csv", {}, " is not text: it holds a NUL character"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(Refusal(row.file, {row.encoding, {}}),
              "\"" + CsvFixture(row.file) + "\"" + row.refusal);
  }
  // The option itself is at fault here, so the message does not name the file.
  EXPECT_EQ(Refusal("utf8.csv", {{}, '"'}),
            "The delimiter must be one ASCII character other than a quote or a line break");
}

TEST(DelimitedText, ReportsTheBytesRead) {
  testing::RecordedProgress progress;
  ReadFixture("rows_1048576.csv", {}, &progress);
  // The size of the fixture in bytes, which each report must give as its total.
  const std::uint64_t size = 2097153;
  // Stops the test here if there are too few reports, since front() and back() need a vector that
  // is not empty.
  ASSERT_GE(progress.reports.size(), 3u);
  EXPECT_EQ(progress.reports.front(), (std::pair<std::uint64_t, std::uint64_t>{0, size}));
  for (std::size_t i = 1; i < progress.reports.size(); ++i) {
    // Strictly greater, so the same position may not be reported twice.
    EXPECT_GT(progress.reports[i].first, progress.reports[i - 1].first);
    EXPECT_EQ(progress.reports[i].second, size);
  }
  // The last report may come up to 262144 bytes before the end, so it has to reach at least
  // 1835009.
  EXPECT_GE(progress.reports.back().first, size - (std::uint64_t{1} << 18));
}

TEST(DelimitedText, LooksLikeTextThatDecodes) {
  struct Row {
    const char* name;
    std::string head;
    bool expected;
  };
  // A character cut by the end of the head is no reason to refuse, as the file goes on after it.
  // NUL and control characters are: UTF-32LE starts with the two bytes of the UTF-16LE mark, but a
  // NUL character follows. Rows with zero bytes give their length, since a literal would end at
  // the first one.
  const std::vector<Row> rows = {
      {"ASCII", "a,b\r\n1,2\r\n", true},
      {"UTF-8 Chinese", "名称,经度\n", true},
      {"GBK Chinese", "\xC3\xFB\xB3\xC6,\xBE\xAD\xB6\xC8\r\n", true},
      {"UTF-16LE with its mark",
       std::string("\xFF\xFE"
                   "a\0,\0b\0",
                   8),
       true},
      {"UTF-8 cut by the head's end", "a,\xE5\x8C", true},
      {"GBK cut by the head's end", "a,\xC3", true},
      {"tab and form feed", "a\tb\f\n", true},
      {"empty", "", false},
      {"UTF-16 without a mark", std::string("a\0,\0b\0", 6), false},
      {"UTF-32LE", std::string("\xFF\xFE\0\0a\0\0\0", 8), false},
      {"control character", "a,\x01", false},
      {"zip", std::string("PK\x03\x04\x14\0", 6), false},
      {"OLE2", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", false},
      {"neither UTF-8 nor GB18030", "a,\xFF\xFF", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LooksLikeDelimitedText(std::as_bytes(std::span(row.head))), row.expected);
  }
  for (const char* file : {"gbk.csv", "utf16be.csv", "quoted.csv"}) {
    SCOPED_TRACE(file);
    std::FILE* f = std::fopen(CsvFixture(file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::byte> head(512);
    // Cuts the buffer to the bytes that were read. In a file shorter than 512 bytes the rest would
    // be zeros, which count as NUL characters and make the text look binary.
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    EXPECT_TRUE(LooksLikeDelimitedText(head));
  }
}

}  // namespace
}  // namespace merrowin
