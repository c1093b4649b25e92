#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "source/Progress.h"
#include "source/SheetChoice.h"
#include "source/Table.h"

// The .xls reader: Excel 97–2003 workbooks (BIFF8) and Excel 5.0/95 ones (BIFF5/7) in their
// OLE2 compound file. Each function takes a file that is no zip package and throws a
// WorkbookFailure naming `path` when it holds no workbook this reader reads.
namespace merrowin::detail {

// Reads the chosen worksheet of the open `file` of `size` bytes, read where it lies;
// `header` holds its first bytes. `progress`, when given, hears how many bytes of the sheet
// are read; with `recordLimit`, reading stops after that many records.
Table ReadXls(std::FILE* file, const std::string& path, std::uint64_t size,
              std::span<const std::byte> header, const SheetChoice& choice, Progress* progress,
              std::optional<std::uint32_t> recordLimit = {});
// Whether a file starting with `header` is this reader's to read or to refuse: an OLE2
// container, or an Excel 4.0 or older file.
bool IsXlsHeader(std::span<const std::byte> header);

// Like the above for sheet1, on the bytes of the whole file.
Table ReadXls(std::span<const std::byte> file, const std::string& path);

// The names of the open `file`'s worksheets, in workbook order (see ReadXls).
std::vector<std::string> ListXlsWorksheets(std::FILE* file, const std::string& path,
                                           std::uint64_t size, std::span<const std::byte> header);

// Like ReadXls, on the Workbook or Book stream itself, past the OLE2 container: lets a fuzzer
// reach the record parser without first getting through the container.
Table ReadBiffStream(std::span<const std::byte> stream, const std::string& path,
                     Progress* progress = nullptr, const SheetChoice& choice = {},
                     std::optional<std::uint32_t> recordLimit = {});

}  // namespace merrowin::detail
