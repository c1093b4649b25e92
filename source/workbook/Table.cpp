/*
 * Turns the loose cells of a worksheet into a dense row-major grid with named columns. BuildTable
 * puts the cells in row order, measures their bounding box, moves each value into the header or
 * the records, and passes the header's texts to UniqueFieldNames. Grid positions without a cell
 * keep a default-constructed Value.
 */
#include "source/workbook/Table.h"

#include <algorithm>
#include <set>

#include "source/LargeBuffer.h"
#include "source/ValueText.h"
#include "source/workbook/Platform.h"

namespace merrowin::detail {

Table BuildTable(std::vector<SparseCell> cells) {
  Table table;
  if (cells.empty()) return table;
  const auto before = [](const SparseCell& a, const SparseCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  // Writers store cells in order; sort only the rare workbook that does not.
  if (!std::is_sorted(cells.begin(), cells.end(), before)) {
    // Stability matters: entries for the same cell keep their record order, so the later one is
    // moved in last and wins.
    std::stable_sort(cells.begin(), cells.end(), before);
  }
  std::size_t firstColumn = cells.front().column;
  std::size_t lastColumn = firstColumn;
  // The sorted ends give the row range, but columns need a full scan, as any row may reach further
  // left or right.
  for (const SparseCell& cell : cells) {
    firstColumn = std::min<std::size_t>(firstColumn, cell.column);
    lastColumn = std::max<std::size_t>(lastColumn, cell.column);
  }
  const std::size_t firstRow = cells.front().row;
  const std::size_t width = lastColumn - firstColumn + 1;
  const std::size_t records = cells.back().row - firstRow;

  std::vector<Value> header(width);
  ReserveLarge(table.cells, records * width);
  table.cells.resize(records * width);
  for (SparseCell& cell : cells) {
    const std::size_t column = cell.column - firstColumn;
    if (cell.row == firstRow) {
      header[column] = std::move(cell.value);
    } else {
      // With first row 2, first column 1 and width 3, the cell at row 4, column 2 lands at (4 - 2
      // - 1) * 3 + 1 = 4.
      table.cells[(cell.row - firstRow - 1) * width + column] = std::move(cell.value);
    }
  }
  std::vector<std::string> headerTexts;
  headerTexts.reserve(width);
  const LocaleFormats formats;
  for (const Value& value : header) headerTexts.push_back(ValueText(value, formats));
  table.fieldNames = UniqueFieldNames(headerTexts);
  return table;
}

std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& headerTexts) {
  std::vector<std::string> names;
  std::set<std::string> taken;  // case-folded names given so far
  for (const std::string& text : headerTexts) {
    std::string name = text;
    // Generated names are checked too: "A", "a", "A_1" become "A", "a_1", "A_1_1".
    for (int number = 1; name.empty() || taken.contains(CaseFold(name)); ++number) {
      name = text.empty() ? "COLUMN" + std::to_string(number) : text + "_" + std::to_string(number);
    }
    taken.insert(CaseFold(name));
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace merrowin::detail
