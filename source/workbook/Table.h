#pragma once

#include <string>
#include <vector>

#include "source/Value.h"
#include "source/workbook/SheetCells.h"

namespace merrowin::detail {

// A worksheet's table: field names and the records' cells, row-major.
struct Table {
  std::string sheetName;  // as the workbook spells it
  std::vector<std::string> fieldNames;
  std::vector<Value> cells;
};

// The bounding box of the non-empty cells: its first row names the fields, every later row
// is a record. For the same cell a later entry wins.
Table BuildTable(std::vector<SparseCell> cells);

// Field names from header texts: an empty one becomes COLUMN%d, one equal to an earlier name
// (by Unicode case folding) becomes %s_%d, the number counting from 1 until it is unique.
std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& headerTexts);

}  // namespace merrowin::detail
