#include "conversion/KmzIcon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "conversion/KmlWriter.h"
#include "source/Failure.h"
#include "source/SystemError.h"

namespace merrowin {
namespace {

bool AsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool AsciiDigit(char c) { return c >= '0' && c <= '9'; }

// RFC 3986: a scheme is a letter followed by letters, digits, "+", "-" and "."; "//" after its
// colon makes it an address on the web rather than a file name holding a colon.
bool WebAddress(std::string_view address) {
  const std::size_t colon = address.find("://");
  if (colon == std::string_view::npos || colon == 0 || !AsciiLetter(address[0])) return false;
  return std::all_of(
      address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon),
      [](char c) { return AsciiLetter(c) || AsciiDigit(c) || c == '+' || c == '-' || c == '.'; });
}

}  // namespace

void FailIconFile(const std::string& path, int error) {
  // A file that is not there is not found; one that is there but will not open says why.
  if (error == ENOENT || error == ENOTDIR) throw Failure(FailureKind::IconNotFound, {path});
  throw Failure(FailureKind::IconUnreadable, {path, SystemErrorText(error)});
}

std::string PackedFileName(std::string_view fileName) {
  std::string name;
  for (char c : fileName) {
    if (AsciiLetter(c) || AsciiDigit(c) || c == '-' || c == '_' || c == '.') name += c;
  }
  // A name left empty, or with nothing before its extension, would be no name or a hidden one.
  if (name.empty() || name.front() == '.') name.insert(0, "icon");
  return name;
}

namespace {

// The full path of a local icon: absolute, or beside the output.
std::string IconPath(const std::string& iconAddress, const std::string& outputPath) {
  const std::filesystem::path address(iconAddress);
  return address.is_absolute()
             ? AbsolutePath(iconAddress)
             : AbsolutePath(
                   (std::filesystem::path(AbsolutePath(outputPath)).parent_path() / address)
                       .string());
}

bool RegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// `name`, or when a file packed before has it, the first of name-2.png, name-3.png, … free.
std::string UnusedEntryName(const std::string& name, const std::vector<PackedFile>& packed) {
  const auto used = [&](const std::string& candidate) {
    return std::any_of(packed.begin(), packed.end(),
                       [&](const PackedFile& file) { return file.entryName == candidate; });
  };
  if (!used(name)) return name;
  const std::size_t dot = name.rfind('.');
  const std::string stem = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot);
  for (int number = 2;; ++number) {
    std::string candidate = stem + "-" + std::to_string(number) + extension;
    if (!used(candidate)) return candidate;
  }
}

}  // namespace

KmzIcon ResolveKmzIcon(const std::string& iconAddress, const std::string& outputPath) {
  if (iconAddress.empty() || WebAddress(iconAddress)) return {iconAddress, std::nullopt};
  const std::string path = IconPath(iconAddress, outputPath);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) FailIconFile(path, errno);
  if (!S_ISREG(info.st_mode)) FailIconFile(path, ENOENT);  // a folder or a device is no icon
  // Opened once now, so that an unreadable icon fails before anything is written.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailIconFile(path, errno);
  ::close(fd);
  std::string entryName = PackedFileName(std::filesystem::path(path).filename().string());
  return {"files/" + entryName, PackedFile{path, std::move(entryName)}};
}

std::vector<std::optional<std::string>> PackColumnIcons(const std::vector<std::string>& texts,
                                                        const std::string& outputPath,
                                                        std::vector<PackedFile>& packed,
                                                        std::vector<std::string>& missing) {
  std::vector<std::optional<std::string>> hrefs;
  for (const std::string& text : texts) {
    if (WebAddress(text)) {
      hrefs.emplace_back(text);
      continue;
    }
    const std::string path = IconPath(text, outputPath);
    if (!RegularFile(path)) {
      if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
        missing.push_back(path);
      }
      hrefs.emplace_back();
      continue;
    }
    // Two texts naming the same file share its entry.
    const auto same = std::find_if(packed.begin(), packed.end(),
                                   [&](const PackedFile& file) { return file.path == path; });
    if (same == packed.end()) {
      packed.push_back({path, UnusedEntryName(PackedFileName(
                                                  std::filesystem::path(path).filename().string()),
                                              packed)});
      hrefs.emplace_back("files/" + packed.back().entryName);
    } else {
      hrefs.emplace_back("files/" + same->entryName);
    }
  }
  return hrefs;
}

}  // namespace merrowin
