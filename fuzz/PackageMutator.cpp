// A libFuzzer mutator for zip packages: it takes the package apart, lets libFuzzer mutate one
// XML part (with the -dict words, as its own mutations do), and packs the parts again into a
// valid zip with right CRC-32s. Byte mutations of a whole package mostly break its deflate
// streams or checksums, so the zip layer refuses them and the XML readers never see them; an
// input that is no zip, and one in sixteen that is, still gets libFuzzer's plain mutations.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Parts are unpacked only up to this size, so a mutated size field cannot exhaust memory.
constexpr std::size_t kLargestPart = std::size_t{8} << 20;
// How much one mutation may grow a part.
constexpr std::size_t kGrowth = 4096;

struct Part {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

std::uint32_t Le(const std::uint8_t* at, int width) {
  std::uint32_t value = 0;
  for (int i = width; i-- > 0;) value = (value << 8) | at[i];
  return value;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::optional<std::vector<std::uint8_t>> Inflate(const std::uint8_t* data, std::size_t size,
                                                 std::size_t inflated) {
  if (inflated > kLargestPart) return std::nullopt;
  std::vector<std::uint8_t> out(inflated);
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<std::uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  if (status != Z_STREAM_END || stream.total_out != inflated) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes) {
  z_stream stream{};
  deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()));
  stream.next_in = const_cast<std::uint8_t*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The parts of a zip (stored or deflated, no zip64), or nothing when it is not one.
std::optional<std::vector<Part>> Unpack(const std::uint8_t* data, std::size_t size) {
  if (size < 22) return std::nullopt;
  std::size_t end = size - 22;
  while (Le(data + end, 4) != 0x06054B50) {
    if (end == 0 || size - end > 22 + 0xFFFF) return std::nullopt;
    --end;
  }
  const std::size_t count = Le(data + end + 10, 2);
  std::size_t entry = Le(data + end + 16, 4);
  std::vector<Part> parts;
  for (std::size_t i = 0; i < count; ++i) {
    if (entry > size || size - entry < 46 || Le(data + entry, 4) != 0x02014B50) return std::nullopt;
    const std::uint32_t method = Le(data + entry + 10, 2), stored = Le(data + entry + 20, 4),
                        inflated = Le(data + entry + 24, 4), local = Le(data + entry + 42, 4);
    const std::size_t nameLength = Le(data + entry + 28, 2);
    const std::size_t next =
        entry + 46 + nameLength + Le(data + entry + 30, 2) + Le(data + entry + 32, 2);
    if (next > size || local > size || size - local < 30) return std::nullopt;
    Part part{std::string(reinterpret_cast<const char*>(data + entry + 46), nameLength), {}};
    const std::size_t start = local + 30 + Le(data + local + 26, 2) + Le(data + local + 28, 2);
    if (start > size || size - start < stored) return std::nullopt;
    if (method == 0 && stored <= kLargestPart) {
      part.bytes.assign(data + start, data + start + stored);
    } else if (method == 8) {
      std::optional<std::vector<std::uint8_t>> bytes = Inflate(data + start, stored, inflated);
      if (!bytes) return std::nullopt;
      part.bytes = std::move(*bytes);
    } else {
      return std::nullopt;
    }
    parts.push_back(std::move(part));
    entry = next;
  }
  return parts;
}

// A zip of `parts`, each stored or (when `deflate`) deflated; mimetype always stored.
std::vector<std::uint8_t> Pack(const std::vector<Part>& parts, bool deflate) {
  std::vector<std::uint8_t> out, directory;
  for (const Part& part : parts) {
    const bool deflated = deflate && part.name != "mimetype";
    const std::vector<std::uint8_t> data = deflated ? Deflate(part.bytes) : part.bytes;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, part.bytes.data(), static_cast<uInt>(part.bytes.size())));
    const auto offset = static_cast<std::uint32_t>(out.size());
    for (std::vector<std::uint8_t>* header : {&out, &directory}) {
      const bool central = header == &directory;
      PutLe(*header, central ? 0x02014B50 : 0x04034B50, 4);
      if (central) PutLe(*header, 20, 2);  // made by
      PutLe(*header, 20, 2);               // needed to extract
      PutLe(*header, 0, 2);                // flags
      PutLe(*header, deflated ? 8 : 0, 2);
      PutLe(*header, 0, 2);     // time
      PutLe(*header, 0x21, 2);  // date: 1980-01-01
      PutLe(*header, crc, 4);
      PutLe(*header, static_cast<std::uint32_t>(data.size()), 4);
      PutLe(*header, static_cast<std::uint32_t>(part.bytes.size()), 4);
      PutLe(*header, static_cast<std::uint32_t>(part.name.size()), 2);
      PutLe(*header, 0, 2);  // extra field
      if (central) {
        PutLe(*header, 0, 2);  // comment
        PutLe(*header, 0, 2);  // disk
        PutLe(*header, 0, 2);  // internal attributes
        PutLe(*header, 0, 4);  // external attributes
        PutLe(*header, offset, 4);
      }
      header->insert(header->end(), part.name.begin(), part.name.end());
    }
    out.insert(out.end(), data.begin(), data.end());
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  PutLe(out, 0x06054B50, 4);
  PutLe(out, 0, 4);  // disks
  PutLe(out, static_cast<std::uint32_t>(parts.size()), 2);
  PutLe(out, static_cast<std::uint32_t>(parts.size()), 2);
  PutLe(out, static_cast<std::uint32_t>(directory.size()), 4);
  PutLe(out, directoryOffset, 4);
  PutLe(out, 0, 2);  // comment
  return out;
}

bool IsXml(const std::string& name) { return name.ends_with(".xml") || name.ends_with(".rels"); }

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  std::optional<std::vector<Part>> parts = Unpack(data, size);
  std::vector<std::size_t> xml;
  if (parts) {
    for (std::size_t i = 0; i < parts->size(); ++i) {
      if (IsXml((*parts)[i].name)) xml.push_back(i);
    }
  }
  if (xml.empty() || random() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  // The sheet parts hold what the readers do most with: they are chosen half the time.
  std::vector<std::size_t> sheets;
  for (std::size_t i : xml) {
    const std::string& name = (*parts)[i].name;
    if (name.find("sheet") != std::string::npos || name == "content.xml") sheets.push_back(i);
  }
  const std::vector<std::size_t>& pool = !sheets.empty() && random() % 2 == 0 ? sheets : xml;
  std::vector<std::uint8_t>& bytes = (*parts)[pool[random() % pool.size()]].bytes;
  const std::size_t used = bytes.size();
  bytes.resize(used + kGrowth);
  bytes.resize(LLVMFuzzerMutate(bytes.data(), used, bytes.size()));
  std::vector<std::uint8_t> zip = Pack(*parts, false);
  if (zip.size() > maxSize) zip = Pack(*parts, true);
  if (zip.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, zip.data(), zip.size());
  return zip.size();
}
