#include "source/xlsx/XlsxReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "source/CellLimit.h"
#include "source/CellText.h"
#include "source/Damaged.h"
#include "source/package/XmlReader.h"
#include "source/xlsx/XlsxWorkbook.h"

namespace merrowin::detail {
namespace {

using Node = XmlReader::Node;

// A cell's XML takes some 20 bytes at least; a guess for the room its table needs.
constexpr std::uint64_t kBytesPerCell = 32;
constexpr std::size_t kMostReservedCells = std::size_t{1} << 22;
// No cell with a value takes fewer bytes than <c><v>1</v></c>: what a sheet's declared size
// may reserve at most.
constexpr std::uint64_t kLeastBytesPerCell = 15;

// An escape _xHHHH_ takes seven bytes for one character: more bytes than this can only make
// a text longer than a cell.
constexpr std::size_t kMostRawCellBytes = 7 * kMostCellCharacters;

// Appends `piece` to the raw text of one value, which must not outgrow any cell's.
void AppendRaw(const XmlReader& xml, std::string& raw, std::string_view piece) {
  if (piece.size() > kMostRawCellBytes - std::min(raw.size(), kMostRawCellBytes)) {
    xml.Fail(std::string(kCellTooLong));
  }
  raw += piece;
}

// Collects the text of a string item (<si> or <is>): the <t> elements, in plain or rich
// runs, but not the phonetic runs (<rPh>) that give a reading of the text.
class StringText {
 public:
  // Looks at one node inside the item.
  void Read(const XmlReader& xml) {
    switch (xml.Kind()) {
      case Node::Start:
        if (xml.IsEmptyElement()) break;
        if (xml.LocalName() == "rPh" && phoneticDepth_ < 0) phoneticDepth_ = xml.Depth();
        if (xml.LocalName() == "t" && phoneticDepth_ < 0) inText_ = true;
        break;
      case Node::End:
        if (xml.LocalName() == "t") inText_ = false;
        if (xml.LocalName() == "rPh" && xml.Depth() == phoneticDepth_) phoneticDepth_ = -1;
        break;
      case Node::Text:
        if (inText_) AppendRaw(xml, text_, xml.Value());
        break;
    }
  }
  // The text collected so far, with its escapes resolved, and a fresh start; fails when it
  // is longer than a cell.
  std::string Take(const XmlReader& xml) {
    std::string text = UnescapeSpreadsheetText(text_);
    text_.clear();
    inText_ = false;
    phoneticDepth_ = -1;
    if (Utf16Length(text) > kMostCellCharacters) xml.Fail(std::string(kCellTooLong));
    return text;
  }

 private:
  std::string text_;
  bool inText_ = false;
  int phoneticDepth_ = -1;
};

std::vector<TableBuilder::TextId> ReadSharedStrings(const ZipPackage& package,
                                                    const std::string& part, TableBuilder& table) {
  std::vector<TableBuilder::TextId> strings;
  if (part.empty()) return strings;
  const std::unique_ptr<ZipMember> member = package.Member(part);
  if (!member) return strings;
  XmlReader xml(*member);
  StringText text;
  int itemDepth = -1;
  while (xml.Next()) {
    if (itemDepth < 0) {
      if (xml.Kind() == Node::Start && xml.LocalName() == "si") {
        if (xml.IsEmptyElement()) {
          strings.push_back(table.PoolText(""));
        } else {
          itemDepth = xml.Depth();
        }
      }
    } else if (xml.Kind() == Node::End && xml.Depth() == itemDepth) {
      strings.push_back(table.PoolText(text.Take(xml)));
      itemDepth = -1;
    } else {
      text.Read(xml);
    }
  }
  return strings;
}

// Reads the cells of one worksheet part into a table.
class SheetReader {
 public:
  // `partBytes`: the size of the sheet's part.
  SheetReader(const XlsxWorkbook& workbook, std::vector<TableBuilder::TextId> strings,
              TableBuilder& table, std::uint64_t partBytes)
      : workbook_(workbook), strings_(std::move(strings)), table_(table), partBytes_(partBytes) {}

  // Reads the cells of `xml`; `progress` hears the bytes read at each row's start.
  void Read(XmlReader& xml, ProgressCounter& progress);

 private:
  void StartRow(XmlReader& xml);
  void StartCell(XmlReader& xml);
  void EndCell(XmlReader& xml);
  void ReadReference(XmlReader& xml, std::string_view reference);
  void ReadDimension(XmlReader& xml);

  const XlsxWorkbook& workbook_;
  std::vector<TableBuilder::TextId> strings_;
  TableBuilder& table_;
  std::uint64_t partBytes_ = 0;
  std::uint32_t row_ = 0, column_ = 0;
  std::int64_t lastRow_ = -1, nextColumn_ = 0;
  std::optional<std::uint64_t> lastPlace_;  // the cell before: its row above its column
  std::string type_, value_;
  std::uint32_t style_ = 0;
  bool inValue_ = false, inInline_ = false;
  StringText inline_;
};

// A1, B2, … as a message names a cell; counted from 0.
std::string CellName(std::uint32_t row, std::uint32_t column) {
  std::string letters;
  for (std::uint64_t n = std::uint64_t{column} + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters + std::to_string(std::uint64_t{row} + 1);
}

void SheetReader::Read(XmlReader& xml, ProgressCounter& progress) {
  bool inData = false;
  while (xml.Next()) {
    const Node kind = xml.Kind();
    if (kind == Node::Text) {
      if (inValue_) AppendRaw(xml, value_, xml.Value());
      if (inInline_) inline_.Read(xml);
      continue;
    }
    const std::string_view element = xml.LocalName();
    if (!inData) {
      if (kind == Node::Start && element == "dimension") ReadDimension(xml);
      inData = kind == Node::Start && element == "sheetData" && !xml.IsEmptyElement();
      continue;
    }
    if (kind == Node::End) {
      if (element == "sheetData") return;  // nothing after the cells is ours
      if (element == "c") EndCell(xml);
      if (element == "v") inValue_ = false;
      if (element == "is") inInline_ = false;
      if (inInline_) inline_.Read(xml);
      continue;
    }
    if (inInline_) {
      inline_.Read(xml);
    } else if (element == "c") {
      StartCell(xml);
      if (xml.IsEmptyElement()) nextColumn_ = column_ + 1;
    } else if (element == "v") {
      inValue_ = !xml.IsEmptyElement();
    } else if (element == "is") {
      inInline_ = !xml.IsEmptyElement();
    } else if (element == "row") {
      progress.At(xml.Offset());
      StartRow(xml);
    }
  }
}

void SheetReader::StartRow(XmlReader& xml) {
  const std::optional<std::string> number = xml.Attribute("r");
  std::int64_t row = lastRow_ + 1;
  if (number) {
    const auto result = std::from_chars(number->data(), number->data() + number->size(), row);
    if (result.ec != std::errc() || row < 1) xml.Fail("has a row whose number cannot be read");
    row -= 1;
  }
  if (row >= kSheetRows) xml.Fail("has a row beyond row 1,048,576");
  lastRow_ = row;
  nextColumn_ = 0;
}

// A cell reference as A1 or XFD1048576, counted from 1; none when it does not read as one.
// Beyond the sheet's last row or column it is returned as it stands.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ParseReference(std::string_view reference) {
  std::size_t at = 0;
  std::uint64_t column = 0, row = 0;
  while (at < reference.size() && at < 4 &&
         std::isalpha(static_cast<unsigned char>(reference[at]))) {
    column = column * 26 + static_cast<unsigned>(
                               std::toupper(static_cast<unsigned char>(reference[at])) - 'A' + 1);
    ++at;
  }
  const std::size_t letters = at;
  while (at < reference.size() && at < 16 && reference[at] >= '0' && reference[at] <= '9') {
    row = row * 10 + static_cast<unsigned>(reference[at] - '0');
    ++at;
  }
  if (letters == 0 || at == letters || at != reference.size() || row == 0) return std::nullopt;
  return std::pair{column, row};
}

void SheetReader::ReadReference(XmlReader& xml, std::string_view reference) {
  const auto place = ParseReference(reference);
  if (!place) xml.Fail("has a cell reference that cannot be read");
  const auto [column, row] = *place;
  if (column > kSheetColumns) xml.Fail("has a cell beyond column 16,384");
  if (row > kSheetRows) xml.Fail("has a row beyond row 1,048,576");
  column_ = static_cast<std::uint32_t>(column - 1);
  row_ = static_cast<std::uint32_t>(row - 1);
}

// The sheet's own account of its size (<dimension ref="A1:J1048576"/>, before the cells) is
// trusted for room only, and only as far as the part's bytes could hold: a table that knows
// its size at once is never copied while it grows. A size that does not read changes nothing.
void SheetReader::ReadDimension(XmlReader& xml) {
  const std::string ref = xml.Attribute("ref").value_or("");
  const std::size_t colon = ref.find(':');
  const auto first = ParseReference(std::string_view(ref).substr(0, colon));
  const auto last =
      colon == std::string::npos ? first : ParseReference(std::string_view(ref).substr(colon + 1));
  if (!first || !last || last->first < first->first || last->second < first->second) return;
  const auto span = [](std::uint64_t from, std::uint64_t to, std::uint64_t most) {
    return std::min(to, most) - std::min(from, most) + 1;
  };
  table_.ReserveSheet(span(first->second, last->second, kSheetRows),
                      span(first->first, last->first, kSheetColumns),
                      partBytes_ / kLeastBytesPerCell);
}

void SheetReader::StartCell(XmlReader& xml) {
  type_.clear();
  value_.clear();
  style_ = 0;
  bool placed = false;
  xml.ForEachAttribute([&] {
    const std::string_view attribute = xml.LocalName();
    if (attribute == "r") {
      ReadReference(xml, xml.Value());
      placed = true;
    } else if (attribute == "t") {
      type_ = xml.Value();
    } else if (attribute == "s") {
      const std::string_view style = xml.Value();
      std::from_chars(style.data(), style.data() + style.size(), style_);
    }
  });
  if (!placed) {
    if (lastRow_ < 0) lastRow_ = 0;
    if (nextColumn_ >= kSheetColumns) xml.Fail("has a cell beyond column 16,384");
    row_ = static_cast<std::uint32_t>(lastRow_);
    column_ = static_cast<std::uint32_t>(nextColumn_);
  }
  // Writers give a row's cells from left to right and rows from top to bottom; Excel repairs a
  // sheet that does not. Holding to that order costs nothing and keeps the table as large as
  // the sheet: the same cell given millions of times is refused rather than kept every time.
  const std::uint64_t place = std::uint64_t{row_} << 32 | column_;
  if (lastPlace_ && place <= *lastPlace_) {
    xml.Fail("has the cell " + CellName(row_, column_) +
             (place == *lastPlace_ ? " twice" : " after a cell that comes later"));
  }
  lastPlace_ = place;
  lastRow_ = row_;
  inline_ = StringText();
}

void SheetReader::EndCell(XmlReader& xml) {
  nextColumn_ = column_ + 1;
  inValue_ = inInline_ = false;
  if (type_ == "inlineStr") return table_.Set(row_, column_, inline_.Take(xml));
  if (type_ == "s") {
    if (value_.empty()) return;
    // Only a decimal integer names a shared string: not 1.9, nor 0x1, nor inf.
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
    if (error != std::errc() || end != value_.data() + value_.size()) {
      xml.Fail("has a cell whose shared string number cannot be read");
    }
    if (index >= strings_.size()) xml.Fail("has a cell that refers to a missing shared string");
    return table_.SetPooledText(row_, column_, strings_[index]);
  }
  if (type_ == "str" || type_ == "e") {
    std::string text = UnescapeSpreadsheetText(value_);
    if (Utf16Length(text) > kMostCellCharacters) xml.Fail(std::string(kCellTooLong));
    return table_.Set(row_, column_, text);
  }
  if (type_ == "b") {
    const std::optional<double> flag = ParseNumber(value_);
    if (flag) return table_.Set(row_, column_, *flag != 0);
    if (value_ == "true" || value_ == "false") return table_.Set(row_, column_, value_ == "true");
  } else if (type_ == "d") {
    if (const std::optional<double> days = ParseIsoDateTime(value_)) {
      return table_.Set(row_, column_, NumberValue(*days, NumberKind::DateTime, 0));
    }
  } else if (const std::optional<double> number = ParseNumber(value_)) {
    const NumberKind kind =
        style_ < workbook_.xfKinds.size() ? workbook_.xfKinds[style_] : NumberKind::Number;
    return table_.Set(row_, column_, NumberValue(*number, kind, workbook_.dateOffset));
  }
  // A value that does not read as its type is kept as the text it is.
  if (Utf16Length(value_) > kMostCellCharacters) xml.Fail(std::string(kCellTooLong));
  table_.Set(row_, column_, value_);
}

}  // namespace

SheetSearch ReadXlsx(const ZipPackage& package, const std::string& workbookPart, Progress* progress,
                     const SheetChoice& choice, std::optional<std::uint32_t> recordLimit) {
  const XlsxWorkbook workbook = ReadXlsxWorkbook(package, workbookPart);
  SheetSearch search;
  for (const XlsxSheet& sheet : workbook.worksheets) search.worksheets.push_back(sheet.name);
  if (const std::optional<std::size_t> chosen = FindChosenSheet(choice, search.worksheets)) {
    const XlsxSheet& sheet = workbook.worksheets[*chosen];
    const std::unique_ptr<ZipMember> member =
        sheet.part.empty() ? nullptr : package.Member(sheet.part);
    if (!member) {
      throw Damaged{"the part " + workbook.part + " lists the worksheet " + sheet.name +
                        ", whose part is missing,",
                    sheet.listedAt};
    }
    TableBuilder table;
    table.Reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(member->Size() / kBytesPerCell, kMostReservedCells)));
    SheetReader reader(workbook, ReadSharedStrings(package, workbook.sharedStrings, table), table,
                       member->Size());
    XmlReader xml(*member);
    ProgressCounter counter(progress, member->Size(), kProgressBytes);
    if (recordLimit) table.StopAfterRecords(*recordLimit);
    ReadUntilEnough([&] { reader.Read(xml, counter); });
    search.table = std::move(table).Build();
    search.table->SetSheetName(sheet.name);
    return search;
  }
  return search;
}

std::vector<std::string> ListXlsxWorksheets(const ZipPackage& package,
                                            const std::string& workbookPart) {
  std::vector<std::string> names;
  for (XlsxSheet& sheet : ReadXlsxWorkbook(package, workbookPart).worksheets) {
    names.push_back(std::move(sheet.name));
  }
  return names;
}

}  // namespace merrowin::detail
