#include "source/xls/SheetCells.h"

#include <bit>
#include <optional>
#include <string>

namespace merrowin::detail {
namespace {

constexpr std::uint16_t kLastColumn = 255;
// A MULRK holds a cell in 6 bytes, the least any cell takes: room for that many cells is
// only reserved, and costs memory only where cells are filled in.
constexpr std::size_t kSmallestCellRecord = 6;

// Hands the cell records of one worksheet to a table.
class CellCollector {
 public:
  // `sheetBytes` bounds how many cells the records can hold.
  CellCollector(const WorkbookGlobals& globals, std::size_t sheetBytes, TableBuilder& table)
      : globals_(globals), table_(table) {
    table_.Reserve(sheetBytes / kSmallestCellRecord);
    // The shared strings are pooled once; cells refer to them by number.
    sharedTexts_.reserve(globals.sharedStrings.size());
    for (const std::string& text : globals.sharedStrings)
      sharedTexts_.push_back(table_.PoolText(text));
  }

  void Read(Record& record);

 private:
  void Add(std::uint16_t row, std::uint16_t column, Value value, std::size_t offset);
  void AddNumber(std::uint16_t row, std::uint16_t column, std::uint16_t xf, double number,
                 std::size_t offset);
  void ReadFormula(ByteReader& body, std::size_t offset);
  void ReadMulRk(ByteReader& body, std::size_t offset);

  const WorkbookGlobals& globals_;
  TableBuilder& table_;
  std::vector<TableBuilder::TextId> sharedTexts_;
  // A formula whose text result follows in a STRING record.
  std::optional<std::pair<std::uint16_t, std::uint16_t>> pendingText_;
};

// The text of a BIFF error code, such as "#DIV/0!".
const char* ErrorText(std::uint8_t code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    default:
      return "#N/A";  // 0x2A and codes Excel does not define
  }
}

// An RK value: a 30-bit integer or the top 30 bits of a double, optionally divided by 100.
double RkNumber(std::uint32_t rk) {
  double number = (rk & 0x02) != 0
                      ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                      : std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
  return (rk & 0x01) != 0 ? number / 100.0 : number;
}

void Require(bool ok, const char* what, std::size_t offset) {
  if (!ok) throw Damaged{what, offset};
}

void CellCollector::Add(std::uint16_t row, std::uint16_t column, Value value, std::size_t offset) {
  Require(column <= kLastColumn, "a cell lies beyond the last column", offset);
  table_.Set(row, column, value);
}

void CellCollector::AddNumber(std::uint16_t row, std::uint16_t column, std::uint16_t xf,
                              double number, std::size_t offset) {
  const NumberKind kind = xf < globals_.xfKinds.size() ? globals_.xfKinds[xf] : NumberKind::Number;
  Add(row, column, NumberValue(number, kind, globals_.dateOffset), offset);
}

void CellCollector::ReadFormula(ByteReader& body, std::size_t offset) {
  const std::uint16_t row = body.U16Le();
  const std::uint16_t column = body.U16Le();
  const std::uint16_t xf = body.U16Le();
  ByteReader result = body.Sub(8);
  Require(body.Ok(), "a formula record is cut short", offset);
  // 0xFFFF in the last two bytes of the result marks a non-number, typed by its first byte.
  ByteReader marker = result;
  const std::uint8_t resultType = marker.U8();
  marker.Skip(1);
  const std::uint8_t resultValue = marker.U8();
  marker.Skip(3);
  if (marker.U16Le() != 0xFFFF) return AddNumber(row, column, xf, result.F64Le(), offset);
  switch (resultType) {
    case 0:
      pendingText_.emplace(row, column);
      break;
    case 1:
      Add(row, column, resultValue != 0, offset);
      break;
    case 2:
      Add(row, column, std::string(ErrorText(resultValue)), offset);
      break;
    default:
      Add(row, column, std::monostate{}, offset);
      break;  // 3: empty text
  }
}

void CellCollector::ReadMulRk(ByteReader& body, std::size_t offset) {
  const std::uint16_t row = body.U16Le();
  const std::uint16_t first = body.U16Le();
  Require(body.Ok() && body.Remaining() >= 2, "a number run is cut short", offset);
  const std::size_t count = (body.Remaining() - 2) / 6;
  Require(first + count <= kLastColumn + 1u, "a cell lies beyond the last column", offset);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t xf = body.U16Le();
    AddNumber(row, static_cast<std::uint16_t>(first + i), xf, RkNumber(body.U32Le()), offset);
  }
}

void CellCollector::Read(Record& record) {
  ByteReader& body = record.body;
  const std::size_t offset = record.offset;
  if (record.type == rec::String) {
    if (!pendingText_) return;
    ContinuedReader reader(record);
    std::string text = ReadText(reader, 2, globals_.encoding);
    Require(reader.Ok(), "a formula's text result is cut short", reader.Offset());
    Add(pendingText_->first, pendingText_->second, std::move(text), offset);
    pendingText_.reset();
    return;
  }
  switch (record.type) {
    case rec::Formula:
      pendingText_.reset();
      return ReadFormula(body, offset);
    case rec::MulRk:
      pendingText_.reset();
      return ReadMulRk(body, offset);
    case rec::LabelSst:
    case rec::Label:
    case rec::RString:
    case rec::Number:
    case rec::Rk:
    case rec::BoolErr:
      pendingText_.reset();
      break;
    default:
      return;  // blanks and everything else leave cells empty
  }
  const std::uint16_t row = body.U16Le();
  const std::uint16_t column = body.U16Le();
  const std::uint16_t xf = body.U16Le();
  Require(body.Ok(), "a cell record is cut short", offset);
  switch (record.type) {
    case rec::LabelSst: {
      const std::uint32_t index = body.U32Le();
      Require(body.Ok(), "a cell record is cut short", offset);
      Require(index < globals_.sharedStrings.size(), "a cell refers to a missing shared string",
              offset);
      Require(column <= kLastColumn, "a cell lies beyond the last column", offset);
      return table_.SetPooledText(row, column, sharedTexts_[index]);
    }
    case rec::Label:
    case rec::RString: {
      ContinuedReader reader(record);  // starts where `body` stands, after row, column and XF
      std::string text = ReadText(reader, 2, globals_.encoding);
      Require(reader.Ok(), "a text cell is cut short", reader.Offset());
      return Add(row, column, std::move(text), offset);
    }
    case rec::Number: {
      const double number = body.F64Le();
      Require(body.Ok(), "a number cell is cut short", offset);
      return AddNumber(row, column, xf, number, offset);
    }
    case rec::Rk: {
      const std::uint32_t rk = body.U32Le();
      Require(body.Ok(), "a number cell is cut short", offset);
      return AddNumber(row, column, xf, RkNumber(rk), offset);
    }
    default: {  // BOOLERR
      const std::uint8_t value = body.U8();
      const std::uint8_t isError = body.U8();
      Require(body.Ok(), "a boolean cell is cut short", offset);
      if (isError != 0) return Add(row, column, std::string(ErrorText(value)), offset);
      return Add(row, column, value != 0, offset);
    }
  }
}

}  // namespace

void ReadSheetCells(std::span<const std::byte> stream, std::uint32_t offset,
                    const WorkbookGlobals& globals, TableBuilder& table, Progress* progress) {
  RecordStream records(stream);
  records.Seek(offset);
  Record record;
  Require(records.Next(record) && record.type == rec::Bof,
          "a worksheet does not start where the workbook says", offset);
  CellCollector collector(globals, stream.size() - offset, table);
  // Charts and other embedded substreams nest their own BOF … EOF; their records are not ours.
  int depth = 0;
  ProgressCounter counter(progress, stream.size() - offset, kProgressBytes);
  while (records.Next(record)) {
    counter.At(record.offset - offset);
    if (record.type == rec::Bof) {
      ++depth;
    } else if (record.type == rec::Eof) {
      if (depth-- == 0) return;
    } else if (depth == 0) {
      collector.Read(record);
    }
  }
  // A sheet cut short would otherwise pass for a smaller one.
  throw Damaged{"a worksheet ends before its end record", stream.size()};
}

}  // namespace merrowin::detail
