#include "source/xls/XlsReader.h"

#include <algorithm>
#include <array>

#include "source/ReadFailure.h"
#include "source/SheetSearch.h"
#include "source/xls/Globals.h"
#include "source/xls/OleContainer.h"
#include "source/xls/SheetCells.h"

namespace merrowin::detail {
namespace {

using Kind = ReadFailure::Kind;

// Compound files of version 3, which Excel 97–2003 writes, cannot exceed 2 GiB.
constexpr std::uint64_t kLargestWorkbook = std::uint64_t{1} << 31;
constexpr std::array<unsigned char, 8> kOle2Signature = {0xD0, 0xCF, 0x11, 0xE0,
                                                         0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint16_t kBof2 = 0x0009, kBof3 = 0x0209, kBof4 = 0x0409, kBiff5 = 0x0500;

// Excel 2.x–4.0 files are bare BIFF streams without the OLE2 container.
bool IsOlderExcel(std::span<const std::byte> file) {
  ByteReader reader(file);
  const std::uint16_t type = reader.U16Le();
  const std::uint16_t length = reader.U16Le();
  const std::uint16_t version = reader.U16Le();
  if (!reader.Ok() || length < 4 || length > 20) return false;
  return type == kBof2 || type == kBof3 || type == kBof4 || (type == rec::Bof && version < kBiff5);
}

bool HasOle2Signature(std::span<const std::byte> header) {
  return header.size() >= kOle2Signature.size() &&
         std::equal(
             kOle2Signature.begin(), kOle2Signature.end(), header.begin(),
             [](unsigned char a, std::byte b) { return a == std::to_integer<unsigned char>(b); });
}

// The workbook stream of the container of `file` of `size` bytes, read where it lies.
ContainerStream ReadContainer(std::FILE* file, const std::string& path, std::uint64_t size,
                              std::span<const std::byte> header) {
  if (!HasOle2Signature(header) || size > kLargestWorkbook) return {};
  return ReadWorkbookStream(file, path, size);
}

// Fails unless the container gave the workbook stream. `header` holds the file's first bytes.
void RequireStream(const ContainerStream& container, std::span<const std::byte> header,
                   const std::string& path) {
  switch (container.status) {
    case ContainerStatus::Ok:
      return;
    case ContainerStatus::Unreadable:
      FailReading(Kind::StreamUnreadable, path);
    case ContainerStatus::Encrypted:
      FailReading(Kind::Encrypted, path);
    case ContainerStatus::NotOle2:
      if (IsOlderExcel(header)) FailReading(Kind::OlderExcel, path);
      [[fallthrough]];
    case ContainerStatus::NoBiffStream:
      FailReading(Kind::NotSpreadsheet, path);
  }
}

// The globals of a workbook the reader can go on with. Throws Damaged.
WorkbookGlobals ReadWorkbookGlobals(std::span<const std::byte> stream, const std::string& path) {
  WorkbookGlobals globals = ReadGlobals(stream);
  if (globals.status == GlobalsStatus::NotWorkbook) FailReading(Kind::NotSpreadsheet, path);
  if (globals.status == GlobalsStatus::Encrypted) FailReading(Kind::Encrypted, path);
  return globals;
}

}  // namespace

bool IsXlsHeader(std::span<const std::byte> header) {
  return HasOle2Signature(header) || IsOlderExcel(header);
}

Table ReadBiffStream(std::span<const std::byte> stream, const std::string& path, Progress* progress,
                     const SheetChoice& choice, std::optional<std::uint32_t> recordLimit) {
  try {
    const WorkbookGlobals globals = ReadWorkbookGlobals(stream, path);
    std::vector<std::string> names;
    for (const SheetEntry& sheet : globals.worksheets) names.push_back(sheet.name);
    const std::optional<std::size_t> chosen = FindChosenSheet(choice, names);
    if (!chosen) FailNoChosenSheet(path, choice, std::move(names));
    const SheetEntry& sheet = globals.worksheets[*chosen];
    TableBuilder builder;
    if (recordLimit) builder.StopAfterRecords(*recordLimit);
    ReadUntilEnough([&] { ReadSheetCells(stream, sheet.offset, globals, builder, progress); });
    Table table = std::move(builder).Build();
    table.SetSheetName(sheet.name);
    return table;
  } catch (const Damaged& damage) {
    FailDamaged(path, damage);
  }
}

Table ReadXls(std::FILE* file, const std::string& path, std::uint64_t size,
              std::span<const std::byte> header, const SheetChoice& choice, Progress* progress,
              std::optional<std::uint32_t> recordLimit) {
  const ContainerStream container = ReadContainer(file, path, size, header);
  RequireStream(container, header, path);
  return ReadBiffStream(container.bytes, path, progress, choice, recordLimit);
}

Table ReadXls(std::span<const std::byte> file, const std::string& path) {
  const ContainerStream container = ReadWorkbookStream(file);
  RequireStream(container, file, path);
  return ReadBiffStream(container.bytes, path, nullptr);
}

std::vector<std::string> ListXlsWorksheets(std::FILE* file, const std::string& path,
                                           std::uint64_t size, std::span<const std::byte> header) {
  const ContainerStream container = ReadContainer(file, path, size, header);
  RequireStream(container, header, path);
  std::vector<std::string> names;
  try {
    for (SheetEntry& sheet : ReadWorkbookGlobals(container.bytes, path).worksheets) {
      names.push_back(std::move(sheet.name));
    }
  } catch (const Damaged& damage) {
    FailDamaged(path, damage);
  }
  return names;
}

}  // namespace merrowin::detail
