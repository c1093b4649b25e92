#include "source/csv/DelimitedText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "source/Failure.h"
#include "source/SystemError.h"
#include "source/csv/DelimitedParser.h"
#include "source/csv/TextDecoder.h"
#include "source/csv/TextRefused.h"

namespace merrowin {
namespace {

using detail::TextRefused;

// What spreadsheet programs hold at most: characters in a cell, columns and rows in a sheet.
constexpr std::size_t kLongestCell = 32'767;
constexpr std::uint32_t kMostColumns = 16'384, kMostRows = 1'048'576;
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
// The delimiter is sniffed once the decoded text holds this many line breaks or bytes.
constexpr std::size_t kSniffLineBreaks = 32, kSniffBytes = std::size_t{1} << 16;
// A cell of delimited text takes its own bytes and one delimiter, rarely fewer than 8 in all.
// Room reserved and never filled is address space, not memory, so the guess may be generous:
// growing the cells instead would hold the old and the new copy at once. Capped for files of
// gigabytes: 64 Mi cells take 1 GiB.
constexpr std::uint64_t kBytesPerCell = 8;
constexpr std::uint64_t kMostReservedCells = std::uint64_t{1} << 26;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The encoding to decode with, and where the text starts.
struct Encoding {
  std::string name;
  std::size_t start = 0;  // past the byte-order mark
  bool guessed = false;   // UTF-8 because the first chunk is: GB18030 may prove right later
};

Encoding ChooseEncoding(std::span<const std::byte> head, const DelimitedTextOptions& options) {
  if (options.encoding) return {*options.encoding, 0, false};
  if (const auto mark = detail::FindByteOrderMark(head)) return {mark->encoding, mark->length};
  // Chinese Excel and WPS save their text in the ANSI code page, whose superset GB18030 is.
  if (detail::IsUtf8(head, true)) return {"UTF-8", 0, true};
  return {"GB18030", 0, false};
}

// Puts each field into the table as a text, refusing what lies beyond a sheet's bounds.
class TableSink : public detail::FieldSink {
 public:
  explicit TableSink(TableBuilder& table) : table_(table) {}

  void Field(std::string_view text) override {
    if (row_ >= kMostRows) {
      throw TextRefused{ReadFailure::Kind::BeyondLimits,
                        "has more than " + GroupedNumber(kMostRows) + " rows"};
    }
    if (column_ >= kMostColumns) {
      throw TextRefused{ReadFailure::Kind::BeyondLimits,
                        "has more than " + GroupedNumber(kMostColumns) + " columns (row " +
                            std::to_string(row_ + 1) + ")"};
    }
    if (!text.empty()) table_.SetPooledText(row_, column_, table_.PoolText(text));
    ++column_;
  }
  void EndRecord() override {
    ++row_;
    column_ = 0;
  }

 private:
  TableBuilder& table_;
  std::uint32_t row_ = 0, column_ = 0;
};

// Reads the file's bytes a chunk at a time.
class ChunkReader {
 public:
  explicit ChunkReader(std::FILE* file) : file_(file), chunk_(kChunkBytes) {}

  // Goes to `offset` from the file's start.
  void Seek(std::uint64_t offset) {
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) FailRead();
    done_ = offset;
  }
  // The next chunk; fewer bytes than a chunk only at the end.
  std::span<const std::byte> Next() {
    const std::size_t size = std::fread(chunk_.data(), 1, chunk_.size(), file_);
    if (std::ferror(file_)) FailRead();
    done_ += size;
    return {chunk_.data(), size};
  }
  std::uint64_t Done() const { return done_; }

 private:
  [[noreturn]] static void FailRead() {
    throw TextRefused{ReadFailure::Kind::Unreadable, SystemErrorText(errno != 0 ? errno : EIO)};
  }

  std::FILE* file_;
  std::vector<std::byte> chunk_;
  std::uint64_t done_ = 0;
};

bool EnoughToSniff(std::string_view text) {
  const auto breaks = static_cast<std::size_t>(std::max(
      std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r')));
  return breaks >= kSniffLineBreaks || text.size() >= kSniffBytes;
}

Table ReadAs(ChunkReader& reader, const Encoding& encoding, const DelimitedTextOptions& options,
             std::uint64_t size, Progress* progress, std::optional<std::uint32_t> recordLimit) {
  detail::TextDecoder decoder(encoding.name);
  reader.Seek(encoding.start);
  ProgressCounter counter(progress, size, kProgressBytes);
  TableBuilder table;
  table.Reserve(static_cast<std::size_t>(std::min(size / kBytesPerCell, kMostReservedCells)));
  if (recordLimit) table.StopAfterRecords(*recordLimit);
  TableSink sink(table);
  std::optional<detail::DelimitedParser> parser;
  std::string text;
  bool first = true;
  ReadUntilEnough([&] {
    for (bool last = false; !last;) {
      const std::span<const std::byte> chunk = reader.Next();
      last = chunk.size() < kChunkBytes;
      decoder.Decode(chunk, last, text);
      // A mark the chosen encoding does not consume itself is no part of the first cell.
      if (first && text.starts_with(kUtf8Mark)) text.erase(0, kUtf8Mark.size());
      first = false;
      if (text.find('\0') != std::string::npos) {
        throw TextRefused{ReadFailure::Kind::NotText, {}};
      }
      if (!parser) {
        if (!last && !EnoughToSniff(text)) continue;
        const char delimiter = options.delimiter.value_or(detail::SniffDelimiter(text, last));
        parser.emplace(delimiter, sink, kLongestCell);
      }
      parser->Feed(text);
      text.clear();
      counter.At(reader.Done());
    }
    parser->Finish();
  });
  return std::move(table).Build();
}

std::uint64_t SizeOf(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

[[noreturn]] void Fail(const std::string& path, ReadFailure::Kind kind, std::string detail,
                       std::uint64_t offset = 0) {
  ReadFailure failure;
  failure.kind = kind;
  failure.path = path;
  failure.detail = std::move(detail);
  failure.offset = offset;
  throw WorkbookFailure(std::move(failure));
}

}  // namespace

bool IsUsableDelimiter(char delimiter) {
  const auto code = static_cast<unsigned char>(delimiter);
  return code > 0 && code < 0x80 && delimiter != '"' && delimiter != '\n' && delimiter != '\r';
}

Table ReadDelimitedText(std::FILE* file, const std::string& path,
                        const DelimitedTextOptions& options, const std::string& sheetName,
                        Progress* progress, std::optional<std::uint32_t> recordLimit) {
  if (options.delimiter && !IsUsableDelimiter(*options.delimiter)) {
    throw Failure(FailureKind::BadDelimiter);
  }
  Encoding encoding;
  try {
    const std::uint64_t size = SizeOf(file);
    ChunkReader reader(file);
    reader.Seek(0);
    encoding = ChooseEncoding(reader.Next(), options);
    Table table;
    try {
      table = ReadAs(reader, encoding, options, size, progress, recordLimit);
    } catch (const detail::Undecodable&) {
      if (!encoding.guessed) throw;
      // UTF-8 at the start but not further on: the text is GB18030 that began in ASCII.
      encoding = {"GB18030", 0, false};
      table = ReadAs(reader, encoding, options, size, progress, recordLimit);
    }
    table.SetSheetName(sheetName);
    return table;
  } catch (const detail::Undecodable& bad) {
    Fail(path, ReadFailure::Kind::Undecodable, bad.encoding, encoding.start + bad.offset);
  } catch (const TextRefused& refused) {
    Fail(path, refused.kind, refused.detail);
  }
}

bool LooksLikeDelimitedText(std::span<const std::byte> head) {
  if (head.empty()) return false;
  const Encoding encoding = ChooseEncoding(head, {});
  std::string text;
  try {
    detail::TextDecoder decoder(encoding.name);
    decoder.Decode(head.subspan(encoding.start), false, text);
  } catch (const detail::Undecodable&) {
    return false;
  }
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || code == 0x7F;
  });
}

}  // namespace merrowin
