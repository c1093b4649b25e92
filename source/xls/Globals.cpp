/*
 * Gathers from the head of a BIFF stream what is needed to read its sheets: text encoding, date
 * offset, number kinds, worksheet offsets and shared strings. ReadGlobals makes one pass over the
 * records up to the first end record and resolves the cell formats afterwards. An unsuitable or
 * encrypted stream is reported through the status, which callers must check before using the rest;
 * a record cut short throws Damaged.
 */
#include "source/xls/Globals.h"

#include <algorithm>

namespace merrowin::detail {
namespace {

constexpr std::uint16_t kBiff8 = 0x0600, kBiff5 = 0x0500, kGlobalsType = 0x0005;
constexpr std::uint8_t kWorksheetType = 0x00;

void Require(bool ok, const char* what, std::size_t offset) {
  if (!ok) throw Damaged{what, offset};
}

}  // namespace

void ReadSharedStrings(const Record& record, std::size_t streamSize,
                       std::vector<std::string>& strings) {
  ContinuedReader reader(record);
  reader.U32Le();  // total references, unused
  const std::uint32_t unique = reader.U32Le();
  // The count only sizes the reservation and caps the loop. A claim of 4,000,000,000 strings in a
  // 30,000-byte stream reserves 10,000, and a table that ends early between two strings is
  // accepted with those it has.
  Require(reader.Ok(), "the shared-string table is cut short", reader.Offset());
  // Every string takes at least three bytes, so the stream bounds any honest count.
  strings.reserve(std::min<std::size_t>(unique, streamSize / 3));
  for (std::uint32_t i = 0; i < unique && !reader.AtEnd(); ++i) {
    strings.push_back(ReadText(reader, 2, TextEncoding{}));
    Require(reader.Ok(), "a shared string is cut short", reader.Offset());
  }
}

WorkbookGlobals ReadGlobals(std::span<const std::byte> stream) {
  WorkbookGlobals globals;
  RecordStream records(stream);
  Record record;
  if (!records.Next(record) || record.type != rec::Bof) return globals;
  const std::uint16_t version = record.body.U16Le();
  const std::uint16_t type = record.body.U16Le();
  // The status is still NotWorkbook here, so a stream that opens with another kind or version of
  // BOF is turned down without an exception.
  if (!record.body.Ok() || type != kGlobalsType || (version != kBiff8 && version != kBiff5)) {
    return globals;
  }
  globals.encoding.biff8 = version == kBiff8;

  DeclaredFormats formats;
  std::vector<std::uint16_t> xfFormats;
  bool ended = false;
  while (!ended && records.Next(record)) {
    ByteReader& body = record.body;
    switch (record.type) {
      case rec::FilePass:
        // Stops at once, because the record contents that follow are encrypted and would decode to
        // nonsense.
        globals.status = GlobalsStatus::Encrypted;
        return globals;
      case rec::CodePage:
        // Applies to the BIFF5 strings read from here on; those before it are decoded with the
        // default 1252.
        globals.encoding.codePage = body.U16Le();
        Require(body.Ok(), "the code page record is cut short", record.offset);
        break;
      case rec::DateMode:
        globals.dateOffset = body.U16Le() == 1 ? 1462.0 : 0.0;
        break;
      case rec::Format: {
        ContinuedReader reader(record);
        const std::uint16_t id = reader.U16Le();
        // The character count takes two bytes in BIFF8 and one in BIFF5, whereas the sheet names
        // below use one byte in both.
        const std::string text = ReadText(reader, globals.encoding.biff8 ? 2 : 1, globals.encoding);
        Require(reader.Ok(), "a number format is cut short", reader.Offset());
        formats[id] = FormatStringKind(text);
        break;
      }
      case rec::Xf:
        body.Skip(2);  // font
        // Only the format id is kept, one entry for every XF record, so that an XF's position
        // stays its index in xfKinds.
        xfFormats.push_back(body.U16Le());
        Require(body.Ok(), "a cell format record is cut short", record.offset);
        break;
      case rec::BoundSheet: {
        ContinuedReader reader(record);
        const std::uint32_t offset = reader.U32Le();
        reader.U8();  // visibility: hidden sheets are still sheets
        const std::uint8_t sheetType = reader.U8();
        std::string name = ReadText(reader, 1, globals.encoding);
        Require(reader.Ok(), "a sheet entry is cut short", reader.Offset());
        // Entries of other types are still decoded, so a damaged one throws, but they are not
        // listed.
        if (sheetType == kWorksheetType) globals.worksheets.push_back({std::move(name), offset});
        break;
      }
      case rec::Sst:
        if (globals.encoding.biff8) ReadSharedStrings(record, stream.size(), globals.sharedStrings);
        break;
      case rec::Eof:
        ended = true;
        break;
      default:
        break;
    }
  }
  // Globals cut short would lose the sheets, strings and formats that were to follow.
  Require(ended, "the workbook globals end before their end record", stream.size());
  globals.xfKinds.reserve(xfFormats.size());
  // Resolved after the loop, so that an XF may come before the Format record it refers to.
  for (const std::uint16_t id : xfFormats) globals.xfKinds.push_back(FormatIdKind(id, formats));
  globals.status = GlobalsStatus::Ok;
  return globals;
}

}  // namespace merrowin::detail
