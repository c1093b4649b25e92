#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// A zip package (.xlsx, .ods) read where it lies: members are found by name and inflated as
// they are read, never held whole.
namespace merrowin::detail {

// One member of a package, read from its start. Reading throws Damaged (naming the member)
// when its bytes cannot be inflated.
class ZipMember {
 public:
  virtual ~ZipMember() = default;
  // Fills `buffer` with the next bytes; returns how many, 0 at the end.
  virtual std::size_t Read(std::span<std::byte> buffer) = 0;
  // The member's full name in the package, such as "xl/workbook.xml".
  virtual const std::string& Name() const = 0;
  // How many bytes it inflates to, as the zip says.
  virtual std::uint64_t Size() const = 0;
};

// An open zip package.
class ZipPackage {
 public:
  // Opens the zip in `file`, which the package reads where it lies but does not close (it
  // must stay open while the package is used); `path` names it. Returns nullptr when the file is no
  // readable zip.
  static std::unique_ptr<ZipPackage> Open(std::FILE* file, const std::string& path);
  // Like the above, on bytes already in memory, which must outlive the package.
  static std::unique_ptr<ZipPackage> Open(std::span<const std::byte> bytes);

  virtual ~ZipPackage() = default;
  // Whether the package has a member `name` (compared without regard to ASCII letter case,
  // as package part names are).
  virtual bool Has(std::string_view name) const = 0;
  // The member `name`, or nullptr when there is none. Throws Damaged when it would inflate
  // beyond 4 GiB or to more than 1,000 times its stored size.
  virtual std::unique_ptr<ZipMember> Member(std::string_view name) const = 0;
};

// The whole of a small member such as `mimetype`, at most `limit` bytes of it.
std::string ReadSmallMember(ZipMember& member, std::size_t limit);

}  // namespace merrowin::detail
