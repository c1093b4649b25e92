#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/OutputForms.h"

namespace merrowin {

// The custom icon as a KMZ refers to it.
struct KmzIcon {
  std::string href;                // what the shared style points at
  std::optional<PackedFile> file;  // the local file packed as `href`; none for a link
};

// The icon address typed for a KMZ written to `outputPath`: a web address (scheme://…) and the
// empty address stay as they are; anything else names a local file, absolute or beside the
// output as the classic document expects it, which is packed as files/<name>. Fails as
// FailIconFile says when that file is not there or cannot be opened.
KmzIcon ResolveKmzIcon(const std::string& iconAddress, const std::string& outputPath);

// Fails for the icon file at `path` that could not be opened with errno `error`: `Cannot find
// icon file "<path>".` when it is not there (ENOENT, ENOTDIR), else `Cannot read icon file
// "<path>": <the system's text>.`, such as "Permission denied".
[[noreturn]] void FailIconFile(const std::string& path, int error);

// Where a KMZ's placemarks point for each of the icon column's `texts`: a web address as it
// is; a local file found as ResolveKmzIcon finds it is added to `packed` (once, under a name no
// other packed file has) and pointed at; a file that is not there goes into `missing` by its
// full path, once, and gets none.
std::vector<std::optional<std::string>> PackColumnIcons(const std::vector<std::string>& texts,
                                                        const std::string& outputPath,
                                                        std::vector<PackedFile>& packed,
                                                        std::vector<std::string>& missing);

// The name a packed file gets in the zip: only ASCII letters, digits, "-", "_" and "." are kept,
// and "icon" goes in front of what is left when that is empty or starts with ".".
std::string PackedFileName(std::string_view fileName);

}  // namespace merrowin
