#include "source/ods/OdsReader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "source/CellText.h"
#include "source/Damaged.h"
#include "source/ods/OdsCell.h"
#include "source/package/XmlReader.h"

namespace merrowin::detail {
namespace {

using Node = XmlReader::Node;

constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// Repeats let a few bytes stand for millions of identical cells; beyond this many copies the
// part is taken for a hostile one rather than a sheet anyone keeps.
constexpr std::uint64_t kMostRepeatedCells = std::uint64_t{1} << 24;
// A cell's XML takes some 40 bytes at least; a guess for the room its table needs.
constexpr std::uint64_t kBytesPerCell = 64;
constexpr std::uint64_t kMostReservedCells = std::uint64_t{1} << 22;

std::uint64_t RepeatCount(XmlReader& xml, std::string_view attribute) {
  std::uint64_t count = 1;
  xml.ForEachAttribute([&] {
    if (xml.LocalName() != attribute) return;
    const std::string_view text = xml.Value();
    const auto result = std::from_chars(text.data(), text.data() + text.size(), count);
    if (result.ec == std::errc::result_out_of_range) count = UINT64_MAX;
    if (result.ec == std::errc::invalid_argument || count == 0) count = 1;
  });
  return count;
}

// Reads the rows of the table that is read, one row at a time.
class TableReader {
 public:
  TableReader(TableBuilder& table, const OdsStyles& styles) : table_(table), styles_(styles) {}

  // Reads from the table's start element through its end; `progress` hears the bytes read
  // at each row's start.
  void Read(XmlReader& xml, ProgressCounter& progress);

 private:
  void EndRow(XmlReader& xml);
  void AddColumns(XmlReader& xml);
  // The default cell style of column `column`, for cells that name none.
  std::string_view ColumnStyle(std::uint64_t column) const;

  // A filled cell of the current row, with how many columns it repeats over.
  struct RowCell {
    std::uint64_t column = 0, repeat = 1;
    Value value;
  };

  TableBuilder& table_;
  const OdsStyles& styles_;
  std::uint64_t row_ = 0, rowRepeat_ = 1, column_ = 0, repeatedCells_ = 0;
  std::vector<RowCell> cells_;
  std::vector<std::optional<TableBuilder::TextId>> pooled_;  // each cell's text, once pooled
  // Columns with a default cell style: the first of a run, the run's end, the style.
  struct ColumnRun {
    std::uint64_t first = 0, end = 0;
    std::string style;
  };
  std::vector<ColumnRun> columnStyles_;
  // The current row's default cell style, which comes before its columns' for cells that
  // name none (as LibreOffice applies them).
  std::string rowStyle_;
  std::uint64_t columns_ = 0;
};

void TableReader::AddColumns(XmlReader& xml) {
  const std::uint64_t repeat = RepeatCount(xml, "number-columns-repeated");
  const std::uint64_t end = repeat > UINT64_MAX - columns_ ? UINT64_MAX : columns_ + repeat;
  std::string style = xml.Attribute("default-cell-style-name").value_or("");
  if (!style.empty()) columnStyles_.push_back({columns_, end, std::move(style)});
  columns_ = end;
}

std::string_view TableReader::ColumnStyle(std::uint64_t column) const {
  // The runs come in column order, so the one that may hold the column is found by halving.
  const auto after = std::upper_bound(
      columnStyles_.begin(), columnStyles_.end(), column,
      [](std::uint64_t wanted, const ColumnRun& run) { return wanted < run.first; });
  if (after == columnStyles_.begin() || column >= std::prev(after)->end) return {};
  return std::prev(after)->style;
}

void TableReader::Read(XmlReader& xml, ProgressCounter& progress) {
  const int tableDepth = xml.Depth();
  while (xml.Next()) {
    const Node kind = xml.Kind();
    if (kind == Node::End && xml.Depth() == tableDepth) return;
    if (kind == Node::End && xml.LocalName() == "table-row") EndRow(xml);
    if (kind != Node::Start) continue;
    const std::string_view element = xml.LocalName();
    if (element == "table-row") {
      progress.At(xml.Offset());
      rowRepeat_ = RepeatCount(xml, "number-rows-repeated");
      rowStyle_ = xml.Attribute("default-cell-style-name").value_or("");
      column_ = 0;
      cells_.clear();
      if (xml.IsEmptyElement()) EndRow(xml);
    } else if (element == "table-cell" || element == "covered-table-cell") {
      const std::uint64_t repeat = RepeatCount(xml, "number-columns-repeated");
      // A merged range shows its value in its first cell; the cells it covers stay empty.
      Value value = ReadOdsCell(xml, element == "table-cell", styles_,
                                rowStyle_.empty() ? ColumnStyle(column_) : rowStyle_);
      if (!std::holds_alternative<std::monostate>(value)) {
        if (column_ >= kSheetColumns || repeat > kSheetColumns - column_) {
          xml.Fail("has a cell beyond column 16,384");
        }
        cells_.push_back({column_, repeat, std::move(value)});
      }
      column_ = repeat > UINT64_MAX - column_ ? UINT64_MAX : column_ + repeat;
    } else if (element == "table-column") {
      AddColumns(xml);
    } else if (element == "table") {
      xml.Skip();  // a table inside a cell is not the sheet's
    }
  }
}

void TableReader::EndRow(XmlReader& xml) {
  if (!cells_.empty()) {
    if (row_ >= kSheetRows || rowRepeat_ > kSheetRows - row_) {
      xml.Fail("has a row beyond row 1,048,576");
    }
    std::uint64_t perRow = 0;
    for (const RowCell& cell : cells_) perRow += cell.repeat;
    repeatedCells_ += perRow * rowRepeat_ - cells_.size();
    if (repeatedCells_ > kMostRepeatedCells) {
      xml.Fail("repeats its cells more than 16,777,216 times");
    }
    // A text is pooled once for all its copies: a few bytes repeat it millions of times.
    pooled_.clear();
    for (const RowCell& cell : cells_) {
      const auto* text = std::get_if<std::string>(&cell.value);
      pooled_.push_back(text ? std::optional(table_.PoolText(*text)) : std::nullopt);
    }
    for (std::uint64_t r = 0; r < rowRepeat_; ++r) {
      const auto row = static_cast<std::uint32_t>(row_ + r);
      for (std::size_t i = 0; i < cells_.size(); ++i) {
        for (std::uint64_t c = 0; c < cells_[i].repeat; ++c) {
          const auto column = static_cast<std::uint32_t>(cells_[i].column + c);
          if (pooled_[i]) {
            table_.SetPooledText(row, column, *pooled_[i]);
          } else {
            table_.Set(row, column, cells_[i].value);
          }
        }
      }
    }
  }
  // Empty rows only move on: writers repeat a blank row to the end of the sheet.
  row_ = rowRepeat_ > UINT64_MAX - row_ ? UINT64_MAX : row_ + rowRepeat_;
  cells_.clear();
  rowRepeat_ = 1;
}

// The content part, without which there is no spreadsheet.
std::unique_ptr<ZipMember> ContentMember(const ZipPackage& package) {
  std::unique_ptr<ZipMember> member = package.Member("content.xml");
  if (!member) throw Damaged{"the part content.xml is missing", 0};
  return member;
}

// Walks the content part to the start element of each table of the spreadsheet and hands it
// to `atTable`, which reads or skips the table and returns whether to stop. Every start
// element before the spreadsheet goes to `beforeTables`.
template <typename BeforeTables, typename AtTable>
void ForEachTable(XmlReader& xml, BeforeTables beforeTables, AtTable atTable) {
  int spreadsheetDepth = -1;
  while (xml.Next()) {
    if (xml.Kind() != Node::Start) continue;
    const std::string_view element = xml.LocalName();
    if (spreadsheetDepth < 0) beforeTables(xml);
    if (element == "spreadsheet" && spreadsheetDepth < 0) {
      spreadsheetDepth = xml.Depth();
    } else if (element == "table" && xml.Depth() == spreadsheetDepth + 1) {
      if (atTable(xml)) return;
    }
  }
}

}  // namespace

bool IsOdsPackage(const ZipPackage& package) {
  const std::unique_ptr<ZipMember> member = package.Member("mimetype");
  if (!member) return false;
  std::string type = ReadSmallMember(*member, kMimeType.size() + 2);
  while (!type.empty() && (type.back() == '\n' || type.back() == '\r' || type.back() == ' ')) {
    type.pop_back();
  }
  return type == kMimeType;
}

bool IsEncryptedOds(const ZipPackage& package) {
  const std::unique_ptr<ZipMember> member = package.Member("META-INF/manifest.xml");
  if (!member) return false;
  XmlReader xml(*member);
  while (xml.Next()) {
    if (xml.Kind() == Node::Start && xml.LocalName() == "encryption-data") return true;
  }
  return false;
}

SheetSearch ReadOds(const ZipPackage& package, Progress* progress, const SheetChoice& choice,
                    std::optional<std::uint32_t> recordLimit) {
  const std::unique_ptr<ZipMember> member = ContentMember(package);
  OdsStyles styles;
  if (const std::unique_ptr<ZipMember> common = package.Member("styles.xml")) {
    XmlReader xml(*common);
    while (xml.Next()) {
      if (xml.Kind() == Node::Start) styles.Read(xml);
    }
  }
  SheetSearch search;
  TableBuilder table;
  table.Reserve(
      static_cast<std::size_t>(std::min(member->Size() / kBytesPerCell, kMostReservedCells)));
  XmlReader xml(*member);
  // The automatic styles come first.
  ForEachTable(
      xml, [&styles](XmlReader& at) { styles.Read(at); },
      [&](XmlReader& at) {
        std::string name = at.Attribute("name").value_or("");
        search.worksheets.push_back(name);
        if (!IsSurelyChosenSheet(choice, name, search.worksheets.size() - 1)) {
          at.Skip();
          return false;
        }
        if (!at.IsEmptyElement()) {
          ProgressCounter counter(progress, member->Size(), kProgressBytes);
          if (recordLimit) table.StopAfterRecords(*recordLimit);
          ReadUntilEnough([&] { TableReader(table, styles).Read(at, counter); });
        }
        search.table = std::move(table).Build();
        search.table->SetSheetName(std::move(name));
        return true;
      });
  return search;
}

std::vector<std::string> ListOdsWorksheets(const ZipPackage& package) {
  const std::unique_ptr<ZipMember> member = ContentMember(package);
  std::vector<std::string> names;
  XmlReader xml(*member);
  ForEachTable(
      xml, [](XmlReader&) {},
      [&names](XmlReader& at) {
        names.push_back(at.Attribute("name").value_or(""));
        at.Skip();
        return false;
      });
  return names;
}

}  // namespace merrowin::detail
