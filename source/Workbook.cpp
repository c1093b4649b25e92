#include "source/Workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "source/ReadFailure.h"
#include "source/SheetSearch.h"
#include "source/SystemError.h"
#include "source/WorkbookBytes.h"
#include "source/csv/DelimitedText.h"
#include "source/ods/OdsReader.h"
#include "source/package/ZipPackage.h"
#include "source/xls/XlsReader.h"
#include "source/xlsx/XlsxReader.h"
#include "source/xlsx/XlsxWorkbook.h"

namespace merrowin {
namespace detail {
namespace {

using Kind = ReadFailure::Kind;

// A zip package has no bound of its own; its parts may inflate to 4 GiB each, and a package
// of several such parts is still a workbook.
constexpr std::uintmax_t kLargestPackage = std::uintmax_t{1} << 34;
// Enough of the file to recognise an OLE2 container or an older Excel file.
constexpr std::size_t kHeaderBytes = 512;

// A zip starts with a local file header, the end of an empty directory or a spanning marker.
bool HasZipSignature(std::span<const std::byte> header) {
  if (header.size() < 4 || header[0] != std::byte{'P'} || header[1] != std::byte{'K'}) {
    return false;
  }
  const auto third = std::to_integer<int>(header[2]), fourth = std::to_integer<int>(header[3]);
  return (third == 3 && fourth == 4) || (third == 5 && fourth == 6) || (third == 7 && fourth == 8);
}

// What `readOds` or `readXlsx` make of the package, whichever kind of workbook it holds.
// `package` is null when a file of `size` bytes that starts as a zip has no directory libgsf
// can read: a zip cut short, most likely.
template <typename ReadOds, typename ReadXlsx>
auto FromPackage(const ZipPackage* package, const std::string& path, std::uint64_t size,
                 ReadOds readOds, ReadXlsx readXlsx) {
  if (package == nullptr) FailDamaged(path, {"its zip directory cannot be read", size});
  try {
    if (IsOdsPackage(*package)) {
      if (IsEncryptedOds(*package)) FailReading(Kind::Encrypted, path);
      return readOds(*package);
    }
    if (const std::optional<std::string> workbook = FindWorkbookPart(*package)) {
      return readXlsx(*package, *workbook);
    }
  } catch (const Damaged& damage) {
    FailDamaged(path, damage);
  }
  FailReading(Kind::NotSpreadsheet, path);
}

SheetSearch SearchPackage(const ZipPackage* package, const std::string& path, std::uint64_t size,
                          const SheetChoice& choice, Progress* progress,
                          std::optional<std::uint32_t> recordLimit) {
  return FromPackage(
      package, path, size,
      [&](const ZipPackage& ods) { return ReadOds(ods, progress, choice, recordLimit); },
      [&](const ZipPackage& xlsx, const std::string& workbook) {
        return ReadXlsx(xlsx, workbook, progress, choice, recordLimit);
      });
}

// The table of the package's chosen worksheet.
Table ReadPackageTable(const ZipPackage* package, const std::string& path, std::uint64_t size,
                       const SheetChoice& choice, Progress* progress,
                       std::optional<std::uint32_t> recordLimit = {}) {
  SheetSearch search = SearchPackage(package, path, size, choice, progress, recordLimit);
  if (!search.table) {
    // A reader that meets the sheets one by one knows only at the end that the first one, or
    // one named in other letters, is meant: it reads again for that one, by its number.
    const std::optional<std::size_t> chosen = FindChosenSheet(choice, search.worksheets);
    if (!chosen) FailNoChosenSheet(path, choice, std::move(search.worksheets));
    search = SearchPackage(package, path, size, SheetChoice::Numbered(*chosen + 1), progress,
                           recordLimit);
  }
  return std::move(*search.table);
}

std::vector<std::string> ListPackageWorksheets(const ZipPackage* package, const std::string& path,
                                               std::uint64_t size) {
  return FromPackage(package, path, size, ListOdsWorksheets, ListXlsxWorksheets);
}

// Delimited text reads as one sheet, named as spreadsheet programs name it: after the file.
std::string TextSheetName(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

[[noreturn]] void FailCannotOpen(const std::string& path, int error) {
  ReadFailure failure;
  failure.kind = Kind::CannotOpen;
  failure.path = path;
  failure.detail = SystemErrorText(error);
  throw WorkbookFailure(std::move(failure));
}

// A workbook file open for reading, with its first bytes, which tell its kind.
class WorkbookFile {
 public:
  // Opens `path`; refuses what cannot be a workbook before a byte of it is read.
  explicit WorkbookFile(const std::string& path);

  std::FILE* File() const { return file_.get(); }
  std::uint64_t Size() const { return size_; }
  std::span<const std::byte> Header() const { return {header_.data(), headerSize_}; }
  bool IsPackage() const { return HasZipSignature(Header()); }
  FileIdentity Identity() const { return identity_; }
  // Text is tried only after the binary formats, whose signatures are surer. A user who names
  // the encoding says it is text, even text that cannot be known without it (UTF-16 without
  // a byte-order mark).
  bool IsDelimitedText(const DelimitedTextOptions& options = {}) const {
    return !IsPackage() && !IsXlsHeader(Header()) &&
           (options.encoding || LooksLikeDelimitedText(Header()));
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
  std::uint64_t size_ = 0;
  std::array<std::byte, kHeaderBytes> header_{};
  std::size_t headerSize_ = 0;
  FileIdentity identity_;
};

WorkbookFile::WorkbookFile(const std::string& path) {
  // Without blocking, so that opening a FIFO does not wait for a writer before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) FailCannotOpen(path, errno);
  file_.reset(::fdopen(fd, "rb"));
  if (!file_) {
    ::close(fd);
    FailCannotOpen(path, errno);
  }
  // Devices, pipes and files larger than the container can address are refused before a
  // byte of them is read: /dev/zero would otherwise be read until memory runs out.
  struct stat info {};
  if (::fstat(fd, &info) != 0) FailCannotOpen(path, errno);
  if (S_ISDIR(info.st_mode)) FailCannotOpen(path, EISDIR);
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (!S_ISREG(info.st_mode) || size > kLargestPackage) FailReading(Kind::NotSpreadsheet, path);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  headerSize_ = std::fread(header_.data(), 1, header_.size(), file_.get());
  if (std::ferror(file_.get())) FailCannotOpen(path, errno != 0 ? errno : EIO);
  std::rewind(file_.get());
  size_ = size;
  identity_ = FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                           static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

Table ReadWorkbookBytes(std::span<const std::byte> file, const std::string& path) {
  if (HasZipSignature(file)) {
    return ReadPackageTable(ZipPackage::Open(file).get(), path, file.size(), {}, nullptr);
  }
  return ReadXls(file, path);
}

}  // namespace detail

Table ReadWorkbook(const std::string& path, Progress* progress) {
  return ReadWorkbook(path, ReadRequest{}, progress);
}

Table ReadWorkbook(const std::string& path, const ReadRequest& request, Progress* progress) {
  using namespace detail;
  const WorkbookFile file(path);
  Table table;
  if (file.IsPackage()) {
    table = ReadPackageTable(ZipPackage::Open(file.File(), path).get(), path, file.Size(),
                             request.sheet, progress, request.recordLimit);
  } else if (file.IsDelimitedText(request.text)) {
    table = ReadDelimitedText(file.File(), path, request.text, TextSheetName(path), progress,
                              request.recordLimit);
  } else {
    table = ReadXls(file.File(), path, file.Size(), file.Header(), request.sheet, progress,
                    request.recordLimit);
  }
  table.SetFile(file.Identity());
  return table;
}

std::vector<std::string> ListWorksheets(const std::string& path) {
  using namespace detail;
  const WorkbookFile file(path);
  if (file.IsDelimitedText()) return {TextSheetName(path)};
  if (file.IsPackage()) {
    return ListPackageWorksheets(ZipPackage::Open(file.File(), path).get(), path, file.Size());
  }
  return ListXlsWorksheets(file.File(), path, file.Size(), file.Header());
}

void OpenWorkbook(MemoryRecordSource& source, const std::string& path, Progress* progress) {
  OpenWorkbook(source, path, ReadRequest{}, progress);
}

void OpenWorkbook(MemoryRecordSource& source, const std::string& path, const ReadRequest& request,
                  Progress* progress) {
  // Closed first, so that a failure leaves the source closed rather than half-filled.
  source.Close();
  source.Open(ReadWorkbook(path, request, progress));
}

}  // namespace merrowin
