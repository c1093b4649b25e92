/*
 * Builds and reads sparse tables of cells. TableBuilder collects cells in any order, with each
 * text in a shared pool and every other value as 64 raw bits; Build then sorts them, settles
 * duplicates, takes or receives the field names and hands everything to a Table. The finished
 * Table finds a record's cells through an array of row starts and turns them back into values on
 * demand. Both Build forms move the storage out, so a builder serves for one table.
 */
#include "source/Table.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <unordered_set>

#include "source/CellLimit.h"
#include "source/Failure.h"
#include "source/LargeBuffer.h"
#include "source/Platform.h"
#include "source/ValueText.h"

namespace merrowin {
namespace detail {

// Stores the text at the end of one long buffer and records where it ends; after ab and c the ends
// are 2 and 3. Equal texts are not merged here: sharing comes from using one index for several
// cells.
std::uint32_t TextPool::Add(std::string_view text) {
  if (ends_.size() >= UINT32_MAX) throw Failure(FailureKind::TooManyTexts);
  bytes_.append(text);
  ends_.push_back(bytes_.size());
  return static_cast<std::uint32_t>(ends_.size() - 1);
}

// A text begins where the one before it ends. The view points into the pool, so adding another
// text may invalidate it.
std::string_view TextPool::Get(std::uint32_t index) const {
  const std::uint64_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

}  // namespace detail

namespace {

using detail::StoredCell;

enum Kind : std::uint8_t { kText = 1, kNumber, kCurrency, kDateTime, kBoolean };

// The low 24 bits hold the column and the high 8 the kind: column 3 of kind 2 is 0x02000003.
constexpr std::uint32_t kColumnMask = 0x00FFFFFF;

std::uint32_t ColumnOf(const StoredCell& cell) { return cell.columnAndKind & kColumnMask; }
std::uint8_t KindOf(const StoredCell& cell) {
  return static_cast<std::uint8_t>(cell.columnAndKind >> 24);
}

// Orders by row, then column, leaving out the kind so that two values for one cell compare as
// equal.
bool Before(const StoredCell& a, const StoredCell& b) {
  return a.row != b.row ? a.row < b.row : ColumnOf(a) < ColumnOf(b);
}

bool SamePlace(const StoredCell& a, const StoredCell& b) {
  return a.row == b.row && ColumnOf(a) == ColumnOf(b);
}

// The value a stored cell holds.
Value ValueOf(const StoredCell& cell, const detail::TextPool& texts) {
  switch (KindOf(cell)) {
    case kText:
      return std::string(texts.Get(static_cast<std::uint32_t>(cell.bits)));
    case kNumber:
      return std::bit_cast<double>(cell.bits);
    case kCurrency:
      return Currency{std::bit_cast<std::int64_t>(cell.bits)};
    case kDateTime:
      return DateTime{std::bit_cast<double>(cell.bits)};
    default:
      return cell.bits != 0;
  }
}

}  // namespace

Value Table::Cell(std::size_t record, std::size_t field) const {
  // Out-of-range positions give a default Value instead of failing.
  if (record >= RecordCount() || field >= FieldCount()) return {};
  // Finish stores one more start than there are records, so `record + 1` is valid for the last
  // record too.
  const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(rowStarts_[record]);
  const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(rowStarts_[record + 1]);
  // A full row is indexed directly; a sparse one is searched.
  if (end - begin == static_cast<std::ptrdiff_t>(FieldCount())) {
    // Works because SortCells leaves one cell per column in ascending order; with all columns
    // inside the field range, the nth cell is field n.
    return ValueOf(*(begin + static_cast<std::ptrdiff_t>(field)), texts_);
  }
  const auto found = std::lower_bound(
      begin, end, field, [](const StoredCell& cell, std::size_t f) { return ColumnOf(cell) < f; });
  if (found == end || ColumnOf(*found) != field) return {};
  return ValueOf(*found, texts_);
}

FieldSizes Table::SizesOfFields(std::size_t fields) const {
  FieldSizes sizes;
  for (const StoredCell& cell : cells_) {
    if (ColumnOf(cell) >= fields) continue;
    if (KindOf(cell) == kText) {
      sizes.textBytes += texts_.Get(static_cast<std::uint32_t>(cell.bits)).size();
    } else {
      ++sizes.otherCells;
    }
  }
  // Counting each cell's characters would read a shared text once for every cell showing it.
  if (const std::string_view pool = texts_.All(); !pool.empty()) {
    // An average over the whole pool, so `textUnits` is an estimate: 100 units in 200 pool bytes
    // make 300 units of 600 cell bytes. An empty pool is skipped to avoid dividing by zero.
    const double unitsPerByte =
        static_cast<double>(detail::Utf16Length(pool)) / static_cast<double>(pool.size());
    sizes.textUnits =
        static_cast<std::uint64_t>(static_cast<double>(sizes.textBytes) * unitsPerByte);
  }
  return sizes;
}

void TableBuilder::Reserve(std::size_t cells) { ReserveLarge(cells_, cells); }

void TableBuilder::ReserveSheet(std::uint64_t rows, std::uint64_t columns, std::uint64_t most) {
  // The header row comes before the records.
  if (recordLimit_) rows = std::min<std::uint64_t>(rows, std::uint64_t{*recordLimit_} + 1);
  // `most` caps the reservation, so a sparse sheet with a huge extent does not claim memory for
  // every possible cell.
  const std::uint64_t cells = std::min(rows * columns, most);
  if (cells > cells_.capacity()) Reserve(static_cast<std::size_t>(cells));
}

TableBuilder::TextId TableBuilder::PoolText(std::string_view text) { return texts_.Add(text); }

void TableBuilder::Add(std::uint32_t row, std::uint32_t column, std::uint8_t kind,
                       std::uint64_t bits) {
  // A larger column would spill into the bits that hold the kind.
  if (column > kColumnMask) throw Failure(FailureKind::ColumnBeyondLast);
  if (recordLimit_) {
    firstRow_ = std::min(firstRow_, row);
    // With first row 0 and a limit of 10, rows 0 to 10 are kept, the header and ten records, and
    // row 11 stops the read. The sum is made in 64 bits so it cannot wrap.
    if (std::uint64_t{row} > std::uint64_t{firstRow_} + *recordLimit_) {
      stopped_ = true;
      throw Enough{};
    }
  }
  cells_.push_back({row, column | static_cast<std::uint32_t>(kind) << 24, bits});
}

// Numbers are stored bit for bit, so ValueOf gets back exactly what was set. An empty text, or a
// value of none of these types, adds no cell and so neither widens the table nor replaces an
// earlier value.
void TableBuilder::Set(std::uint32_t row, std::uint32_t column, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!text->empty()) Add(row, column, kText, PoolText(*text));
  } else if (const auto* number = std::get_if<double>(&value)) {
    Add(row, column, kNumber, std::bit_cast<std::uint64_t>(*number));
  } else if (const auto* amount = std::get_if<Currency>(&value)) {
    Add(row, column, kCurrency, std::bit_cast<std::uint64_t>(amount->tenThousandths));
  } else if (const auto* date = std::get_if<DateTime>(&value)) {
    Add(row, column, kDateTime, std::bit_cast<std::uint64_t>(date->days));
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    Add(row, column, kBoolean, *flag ? 1 : 0);
  }
}

void TableBuilder::SetPooledText(std::uint32_t row, std::uint32_t column, TextId text) {
  if (!texts_.Get(text).empty()) Add(row, column, kText, text);
}

void TableBuilder::SortCells() {
  // Writers store cells in order; sort only the rare sheet that does not.
  if (!std::is_sorted(cells_.begin(), cells_.end(), Before)) {
    // The sort must be stable: values for the same cell have to stay in the order they were added
    // for the last one to win below.
    std::stable_sort(cells_.begin(), cells_.end(), Before);
  }
  // Of several values for one cell the last one stands.
  auto kept = cells_.begin();
  // Compacts in place; `kept` never overtakes `cell`, so nothing is overwritten before it is read.
  for (auto cell = cells_.begin(); cell != cells_.end(); ++cell) {
    if (kept != cells_.begin() && SamePlace(*(kept - 1), *cell)) {
      *(kept - 1) = *cell;
    } else {
      *kept++ = *cell;
    }
  }
  cells_.erase(kept, cells_.end());
}

// Takes the first row that has a cell as the header and the span of used columns as the fields.
// Cells in C2:E5 give first column 2, width 3, header row 1 and 3 records.
Table TableBuilder::Build() && {
  SortCells();
  if (cells_.empty()) return Table();
  std::uint32_t firstColumn = ColumnOf(cells_.front());
  std::uint32_t lastColumn = firstColumn;
  // Cells are sorted by row first, so the outermost columns may be in any row and all cells must
  // be looked at.
  for (const StoredCell& cell : cells_) {
    firstColumn = std::min(firstColumn, ColumnOf(cell));
    lastColumn = std::max(lastColumn, ColumnOf(cell));
  }
  const std::uint32_t firstRow = cells_.front().row;
  const std::size_t width = std::size_t{lastColumn} - firstColumn + 1;

  std::vector<std::string> headerTexts(width);
  const LocaleFormats formats;
  std::size_t headerCells = 0;
  // Columns without a header cell keep an empty text, which UniqueFieldNames replaces with a
  // made-up name.
  for (; headerCells < cells_.size() && cells_[headerCells].row == firstRow; ++headerCells) {
    const StoredCell& cell = cells_[headerCells];
    headerTexts[ColumnOf(cell) - firstColumn] = ValueText(ValueOf(cell, texts_), formats);
  }
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(headerCells));
  // A stopped read saw a cell below the records it keeps, so the empty rows among them count.
  const std::size_t records = stopped_         ? *recordLimit_
                              : cells_.empty() ? 0
                                               : cells_.back().row - firstRow;
  return Finish(UniqueFieldNames(headerTexts), firstRow + 1, records, firstColumn);
}

// Here the rows count records from 0 and the columns count fields from 0, with no header row among
// the cells.
Table TableBuilder::Build(std::vector<std::string> fieldNames, std::size_t recordCount) && {
  SortCells();
  return Finish(std::move(fieldNames), 0, recordCount, 0);
}

// Needs sorted cells with no row before `firstRow` and no column before `firstColumn`. An empty
// record gets the same start as the next: rows 5, 5 and 7 with first row 5 and 3 records give the
// starts 0, 2, 2, 3.
Table TableBuilder::Finish(std::vector<std::string> fieldNames, std::uint32_t firstRow,
                           std::size_t recordCount, std::uint32_t firstColumn) {
  Table table;
  table.fieldNames_ = std::move(fieldNames);
  table.rowStarts_.assign(recordCount + 1, 0);
  std::size_t index = 0;
  for (std::size_t record = 0; record < recordCount; ++record) {
    table.rowStarts_[record] = index;
    while (index < cells_.size() && cells_[index].row - firstRow == record) {
      // Shifts the column to count from 0. The kind in the high bits is untouched, since the
      // column is at least `firstColumn` and nothing is borrowed.
      cells_[index].columnAndKind -= firstColumn;
      ++index;
    }
  }
  table.rowStarts_[recordCount] = index;
  cells_.resize(index);  // cells outside the given records are dropped
  table.cells_ = std::move(cells_);
  table.texts_ = std::move(texts_);
  return table;
}

// Takes the cells row by row. An incomplete last row is dropped: 7 cells for 3 fields make 2
// records.
Table MakeTable(std::vector<std::string> fieldNames, const std::vector<Value>& cells) {
  TableBuilder builder;
  // Kept separately because `fieldNames` is moved away in the last statement.
  const std::size_t width = fieldNames.size();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    builder.Set(static_cast<std::uint32_t>(i / width), static_cast<std::uint32_t>(i % width),
                cells[i]);
  }
  return std::move(builder).Build(std::move(fieldNames), width == 0 ? 0 : cells.size() / width);
}

// Keeps the first use of a name and numbers the rest, ignoring case: A, a and an empty text become
// A, a_1 and COLUMN1. A made-up name counts as taken too, so A, A, A_1 become A, A_1, A_1_1.
std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& headerTexts) {
  std::vector<std::string> names;
  names.reserve(headerTexts.size());
  std::unordered_set<std::string> taken;  // case-folded names given so far
  // For each case-folded text, the number its next copy tries first. Names are only ever
  // taken, never freed, so every number below it is still taken: a row of one repeated text
  // is named in time linear in its width, not in the square of it. Case folding maps
  // character by character and leaves "_" and digits alone, so the folding of text_N is the
  // folding of the text followed by _N.
  std::unordered_map<std::string, int> nextNumber;
  for (const std::string& text : headerTexts) {
    const std::string folded = detail::CaseFold(text);
    if (!text.empty() && taken.insert(folded).second) {
      names.push_back(text);
      continue;
    }
    const std::string stem = text.empty() ? "COLUMN" : text + "_";
    const std::string foldedStem = detail::CaseFold(stem);
    // Starts at 1 for a new stem and otherwise goes on from the stored number; the reference lets
    // the increments below update the map.
    int& number = nextNumber.try_emplace(foldedStem, 1).first->second;
    while (!taken.insert(foldedStem + std::to_string(number)).second) ++number;
    names.push_back(stem + std::to_string(number++));
  }
  return names;
}

}  // namespace merrowin
