#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "source/MemoryRecordSource.h"
#include "source/Progress.h"
#include "source/SheetChoice.h"
#include "source/Table.h"
#include "source/csv/DelimitedText.h"

namespace merrowin {

// What to read of a workbook beyond its content: which worksheet, and how delimited text is
// decoded and split when the user knows better than the file's content.
struct ReadRequest {
  SheetChoice sheet;
  DelimitedTextOptions text;
  // At most this many records: a first look at a long sheet while the whole is read.
  std::optional<std::uint32_t> recordLimit;
};

// Reads the worksheet named sheet1 (any letter case) of a workbook (.xls, .xlsx, .xlsm or
// .ods) or delimited text (.csv, .tsv, .txt), each known by its content, not its name: the
// first row of its table gives the field names, every later row a record. Fails with a
// WorkbookFailure naming the file that tells why. The file is only read. `progress`, when
// given, hears how many bytes of the sheet are read.
Table ReadWorkbook(const std::string& path, Progress* progress = nullptr);

// ReadWorkbook of the worksheet `request` chooses; delimited text has its one sheet, named
// after the file (without its extension), whatever the choice.
Table ReadWorkbook(const std::string& path, const ReadRequest& request,
                   Progress* progress = nullptr);

// The names of a workbook's worksheets (not its chart, dialog or macro sheets), in workbook
// order; for delimited text the one sheet it reads as. Fails as ReadWorkbook does when the
// file is no workbook it reads.
std::vector<std::string> ListWorksheets(const std::string& path);

// Opens the workbook's table into `source`. Whatever was open is closed first; on failure the
// source stays closed.
void OpenWorkbook(MemoryRecordSource& source, const std::string& path,
                  Progress* progress = nullptr);

// OpenWorkbook of what `request` asks for.
void OpenWorkbook(MemoryRecordSource& source, const std::string& path, const ReadRequest& request,
                  Progress* progress = nullptr);

}  // namespace merrowin
