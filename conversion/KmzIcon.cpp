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
  if (error == ENOENT || error == ENOTDIR) throw Failure("Cannot find icon file \"" + path + "\".");
  throw Failure("Cannot read icon file \"" + path + "\": " + SystemErrorText(error) + ".");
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

KmzIcon ResolveKmzIcon(const std::string& iconAddress, const std::string& outputPath) {
  if (iconAddress.empty() || WebAddress(iconAddress)) return {iconAddress, std::nullopt};
  const std::filesystem::path address(iconAddress);
  const std::string path =
      address.is_absolute()
          ? AbsolutePath(iconAddress)
          : AbsolutePath(
                (std::filesystem::path(AbsolutePath(outputPath)).parent_path() / address).string());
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

}  // namespace merrowin
