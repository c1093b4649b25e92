#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace merrowin {

// Which file a path names on disk, whatever links lead to it: two paths name the same file
// exactly when their identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` names, links followed; none when it cannot be found.
std::optional<FileIdentity> FileIdentityOf(const std::string& path);

}  // namespace merrowin
