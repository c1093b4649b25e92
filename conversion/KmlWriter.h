#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace merrowin {


// Writes the UTF-8 document as UTF-16LE with a byte-order mark. A regular file is replaced
// atomically (a temporary beside it, flushed, renamed over it), so a failure leaves the old
// file as it was; other targets are truncated and written. Fails with
// "Cannot create file \"%s\". %s" or "Stream write error".
void WriteKmlFile(std::string_view document, const std::string& outputPath);

// The path made absolute lexically ("." and ".." resolved, the disk not consulted).
std::string AbsolutePath(const std::string& path);

}  // namespace merrowin
