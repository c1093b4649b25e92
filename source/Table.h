#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source/FieldSizes.h"
#include "source/FileIdentity.h"
#include "source/Value.h"

namespace merrowin {

namespace detail {

// One filled cell in 16 bytes: where it is, what kind of value, and the value's bits (a
// number, an amount, a date, a boolean, or the index of a pooled text).
struct StoredCell {
  std::uint32_t row = 0;
  std::uint32_t columnAndKind = 0;  // column in the low 24 bits, kind in the high 8
  std::uint64_t bits = 0;
};

// Texts stored end to end in one buffer, so a text costs its bytes and one offset.
class TextPool {
 public:
  // Adds `text`, returning its index.
  std::uint32_t Add(std::string_view text);
  std::string_view Get(std::uint32_t index) const;
  std::size_t Count() const { return ends_.size(); }
  std::size_t Bytes() const { return bytes_.size(); }
  // Every text, end to end.
  std::string_view All() const { return bytes_; }

 private:
  std::string bytes_;
  std::vector<std::uint64_t> ends_;
};

}  // namespace detail

// A worksheet as a table: field names from its first row and the records below it. Only the
// filled cells are stored, each in a small fixed size with texts pooled, so a sparse sheet
// costs what it holds rather than what its corners span.
class Table {
 public:
  const std::vector<std::string>& FieldNames() const { return fieldNames_; }
  std::size_t FieldCount() const { return fieldNames_.size(); }
  std::size_t RecordCount() const { return rowStarts_.empty() ? 0 : rowStarts_.size() - 1; }
  // The value of a record's field; empty for a cell that holds nothing or lies outside.
  Value Cell(std::size_t record, std::size_t field) const;
  // The file the table was read from, when it was read from one.
  const std::optional<FileIdentity>& File() const { return file_; }
  void SetFile(std::optional<FileIdentity> file) { file_ = file; }
  // What the cells of fields 0 … fields − 1 hold: each text's bytes looked up, never read,
  // its UTF-16 units judged by the mix of characters in all the table's texts.
  FieldSizes SizesOfFields(std::size_t fields) const;
  // The bytes its texts take in memory: a text shown in many cells is kept once.
  std::size_t PooledTextBytes() const { return texts_.Bytes(); }
  // The name of the worksheet the table was read from, as the workbook spells it.
  const std::string& SheetName() const { return sheetName_; }
  void SetSheetName(std::string sheetName) { sheetName_ = std::move(sheetName); }

 private:
  friend class TableBuilder;

  std::vector<std::string> fieldNames_;
  std::vector<detail::StoredCell> cells_;  // by row, then column; columns count from 0
  std::vector<std::size_t> rowStarts_;     // record r's cells: [rowStarts_[r], rowStarts_[r + 1])
  detail::TextPool texts_;
  std::optional<FileIdentity> file_;
  std::string sheetName_;
};

// Collects a sheet's filled cells in any order and makes them a Table.
class TableBuilder {
 public:
  // A text kept once however many cells show it (a shared string, say).
  using TextId = std::uint32_t;

  // Thrown by Set once a cell lies more than the records asked for below the first filled row.
  struct Enough {};

  // Room for about `cells` cells, so a large sheet is not copied while it grows.
  void Reserve(std::size_t cells);
  // Room for a sheet of `rows` rows of `columns` cells, as many of its rows as a first look
  // keeps, but never for more than `most` cells.
  void ReserveSheet(std::uint64_t rows, std::uint64_t columns, std::uint64_t most);
  // A first look at a long sheet: Set throws Enough at the first cell below the first filled
  // row and `records` more, so that the reader stops there (ReadUntilEnough). Readers give
  // cells row by row, so the rows above are whole.
  void StopAfterRecords(std::uint32_t records) { recordLimit_ = records; }
  TextId PoolText(std::string_view text);
  // Sets a cell; an empty value or text leaves it as it was. For the same cell a later value wins.
  void Set(std::uint32_t row, std::uint32_t column, const Value& value);
  void SetPooledText(std::uint32_t row, std::uint32_t column, TextId text);

  // The bounding box of the filled cells: its first row names the fields, every later row is
  // a record.
  Table Build() &&;
  // The given fields over records 0 … recordCount − 1, rows and columns counted from 0.
  Table Build(std::vector<std::string> fieldNames, std::size_t recordCount) &&;

 private:
  void Add(std::uint32_t row, std::uint32_t column, std::uint8_t kind, std::uint64_t bits);
  void SortCells();
  Table Finish(std::vector<std::string> fieldNames, std::uint32_t firstRow, std::size_t recordCount,
               std::uint32_t firstColumn);

  std::vector<detail::StoredCell> cells_;
  detail::TextPool texts_;
  std::optional<std::uint32_t> recordLimit_;
  std::uint32_t firstRow_ = UINT32_MAX;
  bool stopped_ = false;  // a cell below the limit was met
};

// Runs `read`, which fills a TableBuilder, and takes the stop StopAfterRecords asked for as
// its end.
template <typename Read>
void ReadUntilEnough(Read&& read) {
  try {
    read();
  } catch (const TableBuilder::Enough&) {
  }
}

// A table of the given fields and row-major cells; cells.size() must be a multiple of the
// number of fields.
Table MakeTable(std::vector<std::string> fieldNames, const std::vector<Value>& cells);

// Field names from header texts: an empty one becomes COLUMN%d, one equal to an earlier name
// (by Unicode case folding) becomes %s_%d, the number counting from 1 until it is unique.
std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& headerTexts);

}  // namespace merrowin
