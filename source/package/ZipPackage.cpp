#include "source/package/ZipPackage.h"

#include <glib.h>
#include <gsf/gsf.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "source/Damaged.h"
#include "source/GObjectPtr.h"
#include "source/Platform.h"

namespace merrowin::detail {
namespace {

// A member may inflate to 4 GiB at most, and to at most this many times its stored size: zip
// bombs reach millions.
constexpr std::uint64_t kLargestMember = std::uint64_t{1} << 32;
constexpr std::uint64_t kLargestRatio = 1000;
constexpr std::uint32_t kEndSignature = 0x06054B50, kEnd64Signature = 0x06064B50,
                        kLocator64Signature = 0x07064B50, kEntrySignature = 0x02014B50;
constexpr std::size_t kEndSize = 22, kLocator64Size = 20, kEntrySize = 46;
constexpr std::size_t kLongestComment = 0xFFFF;
// A directory of a million members takes some 100 MB; one larger is not read.
constexpr std::uint64_t kLargestDirectory = std::uint64_t{1} << 28;

// What the central directory says of a member: its stored and inflated sizes, the CRC-32 of
// its inflated bytes and where its local header starts.
struct Sizes {
  std::uint64_t stored = 0;
  std::uint64_t inflated = 0;
  std::uint32_t crc = 0;
  std::uint64_t localHeader = 0;
};

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = g_ascii_tolower(c);
  return lower;
}

std::uint64_t Le(const std::vector<guint8>& bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[at + i];
  return value;
}

// `count` bytes of `input` from `offset`, or nothing when they are not all there.
std::vector<guint8> ReadAt(GsfInput* input, std::uint64_t offset, std::uint64_t count) {
  const auto size = static_cast<std::uint64_t>(gsf_input_size(input));
  if (offset > size || count > size - offset) return {};
  std::vector<guint8> bytes(static_cast<std::size_t>(count));
  if (gsf_input_seek(input, static_cast<gsf_off_t>(offset), G_SEEK_SET) ||
      (count > 0 && gsf_input_read(input, bytes.size(), bytes.data()) == nullptr)) {
    return {};
  }
  return bytes;
}

// Where the central directory starts and how long it is, and where the end record ends (the
// zip's comment follows it); false when no end record is found.
bool FindDirectory(GsfInput* input, std::uint64_t& offset, std::uint64_t& length,
                   std::uint64_t& end) {
  const auto size = static_cast<std::uint64_t>(gsf_input_size(input));
  const std::uint64_t tail = std::min<std::uint64_t>(size, kEndSize + kLongestComment);
  const std::vector<guint8> bytes = ReadAt(input, size - tail, tail);
  if (bytes.size() < kEndSize) return false;
  for (std::size_t at = bytes.size() - kEndSize + 1; at-- > 0;) {
    if (Le(bytes, at, 4) != kEndSignature) continue;
    length = Le(bytes, at + 12, 4);
    offset = Le(bytes, at + 16, 4);
    const std::uint64_t endOffset = size - tail + at;
    end = endOffset + kEndSize;
    if (offset != 0xFFFFFFFF || endOffset < kLocator64Size) return true;
    // Zip64: the locator just before the end record points to the larger end record.
    const std::vector<guint8> locator = ReadAt(input, endOffset - kLocator64Size, kLocator64Size);
    if (locator.empty() || Le(locator, 0, 4) != kLocator64Signature) return false;
    const std::vector<guint8> end64 = ReadAt(input, Le(locator, 8, 8), 56);
    if (end64.empty() || Le(end64, 0, 4) != kEnd64Signature) return false;
    length = Le(end64, 40, 8);
    offset = Le(end64, 48, 8);
    return true;
  }
  return false;
}

// The sizes of every member by its lower-case name, from the central directory; `end` gets where
// its end record ends, 0 when there is none.
std::map<std::string, Sizes> ReadDirectory(GsfInput* input, std::uint64_t& end) {
  std::map<std::string, Sizes> members;
  std::uint64_t offset = 0, length = 0;
  end = 0;
  if (!FindDirectory(input, offset, length, end) || length > kLargestDirectory) return members;
  const std::vector<guint8> bytes = ReadAt(input, offset, length);
  for (std::size_t at = 0;
       at + kEntrySize <= bytes.size() && Le(bytes, at, 4) == kEntrySignature;) {
    Sizes sizes{Le(bytes, at + 20, 4), Le(bytes, at + 24, 4),
                static_cast<std::uint32_t>(Le(bytes, at + 16, 4)), Le(bytes, at + 42, 4)};
    const std::size_t nameLength = Le(bytes, at + 28, 2), extraLength = Le(bytes, at + 30, 2),
                      commentLength = Le(bytes, at + 32, 2);
    const std::size_t name = at + kEntrySize, extra = name + nameLength;
    if (extra + extraLength > bytes.size()) break;
    // Zip64 sizes stand in an extra field, the inflated one first, then the stored one and the
    // local header's offset, each only when needed.
    for (std::size_t field = extra; field + 4 <= extra + extraLength;) {
      const std::size_t id = Le(bytes, field, 2), fieldLength = Le(bytes, field + 2, 2);
      std::size_t value = field + 4;
      const std::size_t end = std::min(value + fieldLength, extra + extraLength);
      if (id == 1) {
        for (std::uint64_t* size : {&sizes.inflated, &sizes.stored, &sizes.localHeader}) {
          if (*size == 0xFFFFFFFF && value + 8 <= end) {
            *size = Le(bytes, value, 8);
            value += 8;
          }
        }
      }
      field += 4 + fieldLength;
    }
    members[AsciiLower(std::string_view(reinterpret_cast<const char*>(&bytes[name]), nameLength))] =
        sizes;
    at = extra + extraLength + commentLength;
  }
  return members;
}

// A member read from its start; its CRC-32 is worked out as it is read and checked once its last
// byte is, as libgsf does not check it.
class GsfMember final : public ZipMember {
 public:
  GsfMember(GObjectPtr<GsfInput> input, std::string name, std::uint64_t size, std::uint32_t crc)
      : input_(std::move(input)), name_(std::move(name)), size_(size), expectedCrc_(crc) {}

  std::size_t Read(std::span<std::byte> buffer) override {
    const gsf_off_t remaining = gsf_input_remaining(input_.get());
    const std::size_t count = std::min<std::uint64_t>(buffer.size(), remaining > 0 ? remaining : 0);
    if (count > 0) {
      const auto* bytes =
          gsf_input_read(input_.get(), count, reinterpret_cast<guint8*>(buffer.data()));
      if (bytes == nullptr) throw Damaged{"the zip member " + name_ + " cannot be inflated", done_};
      crc_ = crc32_z(crc_, bytes, count);
      done_ += count;
    }
    if (count == 0 || gsf_input_remaining(input_.get()) <= 0) CheckCrc();
    return count;
  }
  const std::string& Name() const override { return name_; }
  std::uint64_t Size() const override { return size_; }

 private:
  void CheckCrc() {
    if (checked_) return;
    checked_ = true;
    if (crc_ != expectedCrc_) {
      throw Damaged{"the zip member " + name_ + " fails its checksum", done_};
    }
  }

  GObjectPtr<GsfInput> input_;
  std::string name_;
  std::uint64_t size_ = 0;
  std::size_t done_ = 0;
  uLong crc_ = crc32_z(0, nullptr, 0);
  std::uint32_t expectedCrc_ = 0;
  bool checked_ = false;
};

class GsfPackage final : public ZipPackage {
 public:
  GsfPackage(GObjectPtr<GsfInfile> root, std::map<std::string, Sizes> sizes)
      : root_(std::move(root)), sizes_(std::move(sizes)) {}

  bool Has(std::string_view name) const override {
    std::string fullName;
    return Find(name, fullName) != nullptr;
  }

  std::unique_ptr<ZipMember> Member(std::string_view name) const override {
    std::string fullName;
    GObjectPtr<GsfInput> input = Find(name, fullName);
    if (!input) return nullptr;
    const auto sizes = sizes_.find(AsciiLower(fullName));
    if (sizes == sizes_.end()) {
      throw Damaged{"the zip directory does not describe the member " + fullName, 0};
    }
    const std::uint64_t inflated =
        std::max<std::uint64_t>(sizes->second.inflated, gsf_input_size(input.get()));
    if (inflated > kLargestMember) {
      throw Damaged{"the zip member " + fullName + " inflates beyond 4 GiB", 0};
    }
    if (inflated / kLargestRatio > sizes->second.stored) {
      throw Damaged{
          "the zip member " + fullName + " inflates to more than 1,000 times its stored size", 0};
    }
    return std::make_unique<GsfMember>(std::move(input), std::move(fullName), inflated,
                                       sizes->second.crc);
  }

 private:
  // The member at `name`, walking its folders; `fullName` gets its name as the zip spells it.
  GObjectPtr<GsfInput> Find(std::string_view name, std::string& fullName) const {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    GObjectPtr<GsfInput> current(GSF_INPUT(g_object_ref(root_.get())));
    while (current) {
      const std::size_t slash = name.find('/');
      const std::string part(name.substr(0, slash));
      if (!GSF_IS_INFILE(current.get())) return nullptr;
      current = Child(GSF_INFILE(current.get()), part, fullName);
      if (!current) return nullptr;
      fullName += (fullName.empty() ? "" : "/") + std::string(gsf_input_name(current.get()));
      if (slash == std::string_view::npos) {
        if (GSF_IS_INFILE(current.get()) &&
            gsf_infile_num_children(GSF_INFILE(current.get())) >= 0) {
          return nullptr;  // a folder, not a member
        }
        return current;
      }
      name.remove_prefix(slash + 1);
    }
    return nullptr;
  }

  // The child `name` of `folder`, whose path in the zip is `folderName`. libgsf lists a member
  // whose local header it cannot read but gives no input for it: that is damage, not absence.
  GObjectPtr<GsfInput> Child(GsfInfile* folder, const std::string& name,
                             const std::string& folderName) const {
    if (GsfInput* exact = gsf_infile_child_by_name(folder, name.c_str())) {
      return GObjectPtr<GsfInput>(exact);
    }
    const int count = gsf_infile_num_children(folder);
    for (int i = 0; i < count; ++i) {
      const char* childName = gsf_infile_name_by_index(folder, i);
      if (childName == nullptr || g_ascii_strcasecmp(childName, name.c_str()) != 0) continue;
      if (GsfInput* child = gsf_infile_child_by_index(folder, i))
        return GObjectPtr<GsfInput>(child);
      const std::string memberName = (folderName.empty() ? "" : folderName + "/") + childName;
      const auto sizes = sizes_.find(AsciiLower(memberName));
      throw Damaged{"the zip member " + memberName + " has a bad local header",
                    sizes != sizes_.end() ? sizes->second.localHeader : 0};
    }
    return nullptr;
  }

  GObjectPtr<GsfInfile> root_;
  std::map<std::string, Sizes> sizes_;
};

std::unique_ptr<ZipPackage> OpenInput(GObjectPtr<GsfInput> input) {
  if (!input) return nullptr;
  std::uint64_t end = 0;
  std::map<std::string, Sizes> sizes = ReadDirectory(input.get(), end);
  // libgsf looks for the end record only so far back and misses it behind a comment of
  // nearly 64 KiB; it is given the zip up to the end record, without the comment.
  if (end > 0 && end < static_cast<std::uint64_t>(gsf_input_size(input.get()))) {
    input.reset(gsf_input_proxy_new_section(input.get(), 0, static_cast<gsf_off_t>(end)));
    if (!input) return nullptr;
  }
  gsf_input_seek(input.get(), 0, G_SEEK_SET);
  GError* error = nullptr;
  GObjectPtr<GsfInfile> root(gsf_infile_zip_new(input.get(), &error));
  if (error != nullptr) g_error_free(error);
  if (!root) return nullptr;
  return std::make_unique<GsfPackage>(std::move(root), std::move(sizes));
}

// libgsf's zip reader prints what it finds wrong with a local header straight to standard
// error (g_printerr, not its log domain); the reader names that damage itself.
void SilenceZipReader() {
  static std::once_flag silenced;
  std::call_once(silenced, [] {
    InitialiseLibraries();
    g_set_printerr_handler([](const gchar*) {});
    g_set_print_handler([](const gchar*) {});
  });
}

}  // namespace

std::unique_ptr<ZipPackage> ZipPackage::Open(std::FILE* file, const std::string& path) {
  SilenceZipReader();
  return OpenInput(GObjectPtr<GsfInput>(gsf_input_stdio_new_FILE(path.c_str(), file, TRUE)));
}

std::unique_ptr<ZipPackage> ZipPackage::Open(std::span<const std::byte> bytes) {
  SilenceZipReader();
  return OpenInput(GObjectPtr<GsfInput>(gsf_input_memory_new(
      reinterpret_cast<const guint8*>(bytes.data()), static_cast<gsf_off_t>(bytes.size()), FALSE)));
}

std::string ReadSmallMember(ZipMember& member, std::size_t limit) {
  std::string text(limit, '\0');
  std::size_t done = 0;
  while (done < limit) {
    const std::size_t count =
        member.Read(std::as_writable_bytes(std::span(text.data() + done, limit - done)));
    if (count == 0) break;
    done += count;
  }
  text.resize(done);
  return text;
}

}  // namespace merrowin::detail
