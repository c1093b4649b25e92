#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "source/Progress.h"
#include "source/Table.h"

// The .xls reader: Excel 97–2003 workbooks (BIFF8) and Excel 5.0/95 ones (BIFF5/7) in their
// OLE2 compound file. Each function takes a file that is no zip package and throws a
// WorkbookFailure naming `path` when it holds no workbook this reader reads.
namespace merrowin::detail {

// Reads the worksheet named sheet1 of the open `file` of `size` bytes, read where it lies;
// `header` holds its first bytes. `progress`, when given, hears how many bytes of the sheet
// are read.
Table ReadXls(std::FILE* file, const std::string& path, std::uint64_t size,
              std::span<const std::byte> header, Progress* progress);
// Like the above, on the bytes of the whole file.
Table ReadXls(std::span<const std::byte> file, const std::string& path);

// The names of the open `file`'s worksheets, in workbook order (see ReadXls).
std::vector<std::string> ListXlsWorksheets(std::FILE* file, const std::string& path,
                                           std::uint64_t size, std::span<const std::byte> header);

// Like ReadXls, on the Workbook or Book stream itself, past the OLE2 container: lets a fuzzer
// reach the record parser without first getting through the container.
Table ReadBiffStream(std::span<const std::byte> stream, const std::string& path,
                     Progress* progress = nullptr);

}  // namespace merrowin::detail
