#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "source/Failure.h"
#include "source/LargeBuffer.h"
#include "source/SystemError.h"
#include "source/Workbook.h"
#include "source/workbook/Globals.h"
#include "source/workbook/Platform.h"
#include "source/workbook/SheetCells.h"
#include "source/workbook/Table.h"
#include "source/workbook/WorkbookReader.h"

namespace merrowin {
namespace detail {
namespace {

// Compound files of version 3, which Excel 97–2003 writes, cannot exceed 2 GiB.
constexpr std::uintmax_t kLargestWorkbook = std::uintmax_t{1} << 31;
constexpr std::uint16_t kBof2 = 0x0009, kBof3 = 0x0209, kBof4 = 0x0409, kBiff5 = 0x0500;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw Failure(Quoted(path) + what);
}

std::vector<std::byte> ReadFile(const std::string& path) {
  auto cannotOpen = [&path](int error) {
    throw Failure("Cannot open workbook " + Quoted(path) + ": " + SystemErrorText(error));
  };
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) cannotOpen(errno);
  std::vector<std::byte> bytes;
  // The size is only a hint (the file may change while it is read), so it just saves copies.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError)
    ReserveLarge(bytes, static_cast<std::size_t>(std::min(size, kLargestWorkbook + 1)));
  std::byte buffer[64 * 1024];
  std::size_t count = 0;
  while (bytes.size() <= kLargestWorkbook &&
         (count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  if (std::ferror(file.get())) cannotOpen(errno != 0 ? errno : EIO);
  if (bytes.size() > kLargestWorkbook) Fail(path, " is not an Excel 97–2003 workbook");
  return bytes;
}

// Excel 2.x–4.0 files are bare BIFF streams without the OLE2 container.
bool IsOlderExcel(std::span<const std::byte> file) {
  ByteReader reader(file);
  const std::uint16_t type = reader.U16Le();
  const std::uint16_t length = reader.U16Le();
  const std::uint16_t version = reader.U16Le();
  if (!reader.Ok() || length < 4 || length > 20) return false;
  return type == kBof2 || type == kBof3 || type == kBof4 || (type == rec::Bof && version < kBiff5);
}

std::string WorksheetList(const std::vector<SheetEntry>& sheets) {
  if (sheets.empty()) return "it has no worksheets";
  std::string list = "its worksheets: ";
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    list += (i > 0 ? ", " : "") + sheets[i].name;
  }
  return list;
}

Table ReadStreamTable(std::span<const std::byte> stream, const std::string& path) {
  try {
    const WorkbookGlobals globals = ReadGlobals(stream);
    if (globals.status == GlobalsStatus::NotWorkbook) {
      Fail(path, " is not an Excel 97–2003 workbook");
    }
    if (globals.status == GlobalsStatus::Encrypted) Fail(path, " is protected by a password");
    const std::string wanted = CaseFold("sheet1");
    for (const SheetEntry& sheet : globals.worksheets) {
      if (CaseFold(sheet.name) == wanted) {
        Table table = BuildTable(ReadSheetCells(stream, sheet.offset, globals));
        table.sheetName = sheet.name;
        return table;
      }
    }
    Fail(path, " has no worksheet named sheet1 (" + WorksheetList(globals.worksheets) + ")");
  } catch (const Damaged& damage) {
    Fail(path, " is damaged: " + damage.what + " at offset " + std::to_string(damage.offset));
  }
}

Table ReadFileTable(std::span<const std::byte> file, const std::string& path) {
  const ContainerStream container = ReadWorkbookStream(file);
  switch (container.status) {
    case ContainerStatus::Ok:
      break;
    case ContainerStatus::Unreadable:
      Fail(path, " is damaged: its workbook stream cannot be read");
    case ContainerStatus::NotOle2:
      if (IsOlderExcel(file)) {
        Fail(path,
             " is in an older Excel format (Excel 4.0 or earlier); "
             "save it as an Excel 97–2003 workbook first");
      }
      [[fallthrough]];
    case ContainerStatus::NoBiffStream:
      Fail(path, " is not an Excel 97–2003 workbook");
  }
  return ReadStreamTable(container.bytes, path);
}

// Closes first, so that a failure leaves the source closed rather than half-filled.
template <typename Read>
void OpenWith(MemoryRecordSource& source, Read read) {
  source.Close();
  Table table = read();
  source.Open(std::move(table.fieldNames), std::move(table.cells));
  source.SetSheetName(std::move(table.sheetName));
}

}  // namespace

void OpenWorkbookBytes(MemoryRecordSource& source, std::span<const std::byte> file,
                       const std::string& path) {
  OpenWith(source, [&] { return ReadFileTable(file, path); });
}

void OpenWorkbookStream(MemoryRecordSource& source, std::span<const std::byte> stream,
                        const std::string& path) {
  OpenWith(source, [&] { return ReadStreamTable(stream, path); });
}

}  // namespace detail

void OpenWorkbook(MemoryRecordSource& source, const std::string& path) {
  source.Close();
  detail::OpenWorkbookBytes(source, detail::ReadFile(path), path);
}

}  // namespace merrowin
