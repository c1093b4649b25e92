#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "source/Failure.h"
#include "source/SystemError.h"
#include "source/Workbook.h"
#include "source/package/ZipPackage.h"
#include "source/spreadsheet/OdsReader.h"
#include "source/spreadsheet/XlsxReader.h"
#include "source/spreadsheet/XlsxWorkbook.h"
#include "source/workbook/Globals.h"
#include "source/workbook/Platform.h"
#include "source/workbook/SheetCells.h"
#include "source/workbook/WorkbookReader.h"

namespace merrowin {
namespace detail {
namespace {

// Compound files of version 3, which Excel 97–2003 writes, cannot exceed 2 GiB.
constexpr std::uintmax_t kLargestWorkbook = std::uintmax_t{1} << 31;
// A zip package has no such bound; its parts may inflate to 4 GiB each, and a package of
// several such parts is still a workbook.
constexpr std::uintmax_t kLargestPackage = std::uintmax_t{1} << 34;
constexpr std::string_view kNotSpreadsheet =
    " is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)";
// Enough of the file to recognise an OLE2 container or an older Excel file.
constexpr std::size_t kHeaderBytes = 512;
constexpr std::array<unsigned char, 8> kOle2Signature = {0xD0, 0xCF, 0x11, 0xE0,
                                                         0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint16_t kBof2 = 0x0009, kBof3 = 0x0209, kBof4 = 0x0409, kBiff5 = 0x0500;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw Failure(Quoted(path) + what);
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

// Local file header, end of an empty directory, or a spanned archive: all start with "PK".
bool HasZipSignature(std::span<const std::byte> header) {
  return header.size() >= 4 && header[0] == std::byte{'P'} && header[1] == std::byte{'K'};
}

bool HasOle2Signature(std::span<const std::byte> header) {
  return header.size() >= kOle2Signature.size() &&
         std::equal(
             kOle2Signature.begin(), kOle2Signature.end(), header.begin(),
             [](unsigned char a, std::byte b) { return a == std::to_integer<unsigned char>(b); });
}

[[noreturn]] void FailDamaged(const std::string& path, const Damaged& damage) {
  Fail(path, " is damaged: " + damage.what + " at offset " + std::to_string(damage.offset));
}

[[noreturn]] void FailNoSheet1(const std::string& path, const std::vector<std::string>& names) {
  std::string list = names.empty() ? "it has no worksheets" : "its worksheets: ";
  for (std::size_t i = 0; i < names.size(); ++i) list += (i > 0 ? ", " : "") + names[i];
  Fail(path, " has no worksheet named sheet1 (" + list + ")");
}

// The table of the package's sheet1, whichever kind of workbook the package holds.
Table ReadPackageTable(const ZipPackage* package, const std::string& path, Progress* progress) {
  if (package == nullptr) Fail(path, std::string(kNotSpreadsheet));
  SheetSearch search;
  try {
    if (IsOdsPackage(*package)) {
      if (IsEncryptedOds(*package)) Fail(path, " is protected by a password");
      search = ReadOds(*package, progress);
    } else if (const std::optional<std::string> workbook = FindWorkbookPart(*package)) {
      search = ReadXlsx(*package, *workbook, progress);
    } else {
      Fail(path, std::string(kNotSpreadsheet));
    }
  } catch (const Damaged& damage) {
    FailDamaged(path, damage);
  }
  if (!search.table) FailNoSheet1(path, search.worksheets);
  return std::move(*search.table);
}

}  // namespace

Table ReadBiffStream(std::span<const std::byte> stream, const std::string& path,
                     Progress* progress) {
  try {
    const WorkbookGlobals globals = ReadGlobals(stream);
    if (globals.status == GlobalsStatus::NotWorkbook) Fail(path, std::string(kNotSpreadsheet));
    if (globals.status == GlobalsStatus::Encrypted) Fail(path, " is protected by a password");
    std::vector<std::string> names;
    for (const SheetEntry& sheet : globals.worksheets) {
      if (IsSheet1(sheet.name)) {
        TableBuilder table;
        ReadSheetCells(stream, sheet.offset, globals, table, progress);
        return std::move(table).Build();
      }
      names.push_back(sheet.name);
    }
    FailNoSheet1(path, names);
  } catch (const Damaged& damage) {
    FailDamaged(path, damage);
  }
}

namespace {

// What the container gave: the workbook's table, or the failure that says why not. `header`
// holds the file's first bytes.
Table ReadContainerTable(const ContainerStream& container, std::span<const std::byte> header,
                         const std::string& path, Progress* progress) {
  switch (container.status) {
    case ContainerStatus::Ok:
      break;
    case ContainerStatus::Unreadable:
      Fail(path, " is damaged: its workbook stream cannot be read");
    case ContainerStatus::Encrypted:
      Fail(path, " is protected by a password");
    case ContainerStatus::NotOle2:
      if (IsOlderExcel(header)) {
        Fail(path,
             " is in an older Excel format (Excel 4.0 or earlier); "
             "save it as an Excel 97–2003 workbook first");
      }
      [[fallthrough]];
    case ContainerStatus::NoBiffStream:
      Fail(path, std::string(kNotSpreadsheet));
  }
  return ReadBiffStream(container.bytes, path, progress);
}

}  // namespace

Table ReadWorkbookBytes(std::span<const std::byte> file, const std::string& path) {
  if (HasZipSignature(file)) return ReadPackageTable(ZipPackage::Open(file).get(), path, nullptr);
  return ReadContainerTable(ReadWorkbookStream(file), file, path, nullptr);
}

}  // namespace detail

Table ReadWorkbook(const std::string& path, Progress* progress) {
  using namespace detail;
  const auto cannotOpen = [&path](int error) {
    throw Failure("Cannot open workbook " + Quoted(path) + ": " + SystemErrorText(error));
  };
  // Without blocking, so that opening a FIFO does not wait for a writer before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) cannotOpen(errno);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
  if (!file) {
    ::close(fd);
    cannotOpen(errno);
  }
  // Devices, pipes and files larger than the container can address are refused before a
  // byte of them is read: /dev/zero would otherwise be read until memory runs out.
  struct stat info {};
  if (::fstat(fd, &info) != 0) cannotOpen(errno);
  if (S_ISDIR(info.st_mode)) cannotOpen(EISDIR);
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (!S_ISREG(info.st_mode) || size > kLargestPackage) Fail(path, std::string(kNotSpreadsheet));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::array<std::byte, kHeaderBytes> header{};
  const std::size_t headerSize = std::fread(header.data(), 1, header.size(), file.get());
  if (std::ferror(file.get())) cannotOpen(errno != 0 ? errno : EIO);
  const std::span<const std::byte> headerBytes(header.data(), headerSize);
  std::rewind(file.get());
  ContainerStream container;
  std::optional<Table> table;
  if (HasZipSignature(headerBytes)) {
    table = ReadPackageTable(ZipPackage::Open(file.get(), path).get(), path, progress);
  } else {
    if (HasOle2Signature(headerBytes) && size <= kLargestWorkbook) {
      container = ReadWorkbookStream(file.get(), path, size);
    }
    table = ReadContainerTable(container, headerBytes, path, progress);
  }
  table->SetFile(FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                              static_cast<std::uint64_t>(info.st_ino)});
  return std::move(*table);
}

void OpenWorkbook(MemoryRecordSource& source, const std::string& path, Progress* progress) {
  // Closed first, so that a failure leaves the source closed rather than half-filled.
  source.Close();
  source.Open(ReadWorkbook(path, progress));
}

}  // namespace merrowin
