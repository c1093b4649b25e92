#include "source/ods/OdsCell.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "source/CellLimit.h"
#include "source/CellText.h"
#include "source/NumberFormat.h"

namespace merrowin::detail {
namespace {

using Node = XmlReader::Node;

// The attributes of a cell that say what it holds.
struct CellAttributes {
  std::string type;  // office:value-type
  std::string value, date, time, boolean, text, formula, style;
  bool error = false;    // LibreOffice marks an error result with calcext:value-type
  bool hasText = false;  // office:string-value is given
};

CellAttributes ReadAttributes(XmlReader& xml) {
  CellAttributes cell;
  xml.ForEachAttribute([&] {
    const std::string_view name = xml.LocalName();
    if (name == "value-type") {
      if (xml.Namespace().find("calcext") != std::string_view::npos) {
        cell.error = xml.Value() == "error";
      } else {
        cell.type = xml.Value();
      }
    } else if (name == "value") {
      cell.value = xml.Value();
    } else if (name == "date-value") {
      cell.date = xml.Value();
    } else if (name == "time-value") {
      cell.time = xml.Value();
    } else if (name == "boolean-value") {
      cell.boolean = xml.Value();
    } else if (name == "string-value") {
      if (Utf16Length(xml.Value()) > kMostCellCharacters) xml.Fail(std::string(kCellTooLong));
      cell.text = xml.Value();
      cell.hasText = true;
    } else if (name == "formula") {
      cell.formula = xml.Value();
    } else if (name == "style-name") {
      cell.style = xml.Value();
    }
  });
  return cell;
}

std::uint64_t SpaceCount(XmlReader& xml) {
  std::uint64_t count = 1;
  if (const std::optional<std::string> text = xml.Attribute("c")) {
    const auto result = std::from_chars(text->data(), text->data() + text->size(), count);
    if (result.ec == std::errc::result_out_of_range) count = UINT64_MAX;
  }
  return count;
}

// A cell's text as it is put together, held to the length of a cell: the spaces of text:s
// count with the rest of the cell, so no element of them, nor many, make it longer.
class CellTextBuilder {
 public:
  explicit CellTextBuilder(XmlReader& xml) : xml_(xml) {}
  void Append(std::string_view piece) {
    Count(Utf16Length(piece));
    text_ += piece;
  }
  void AppendSpaces(std::uint64_t count) {
    Count(count);
    text_.append(static_cast<std::size_t>(count), ' ');
  }
  std::string Take() { return std::move(text_); }

 private:
  void Count(std::uint64_t units) {
    if (units > kMostCellCharacters - units_) xml_.Fail(std::string(kCellTooLong));
    units_ += static_cast<std::size_t>(units);
  }

  XmlReader& xml_;
  std::string text_;
  std::size_t units_ = 0;
};

// The cell's paragraphs joined by line feeds; annotations are not part of the text.
std::string ReadParagraphs(XmlReader& xml) {
  const int cellDepth = xml.Depth();
  CellTextBuilder text(xml);
  bool firstParagraph = true;
  while (xml.Next()) {
    const Node kind = xml.Kind();
    if (kind == Node::End && xml.Depth() == cellDepth) break;
    if (kind == Node::Text) {
      if (xml.Depth() > cellDepth + 1) text.Append(xml.Value());  // inside a paragraph
      continue;
    }
    if (kind != Node::Start) continue;
    const std::string_view element = xml.LocalName();
    if (xml.Depth() == cellDepth + 1) {
      if (element == "p" || element == "h") {
        if (!firstParagraph) text.Append("\n");
        firstParagraph = false;
      } else {
        xml.Skip();  // annotations, drawings and the like
      }
    } else if (element == "s") {
      text.AppendSpaces(SpaceCount(xml));
    } else if (element == "tab") {
      text.Append("\t");
    } else if (element == "line-break") {
      text.Append("\n");
    } else if (element == "annotation" || element == "note") {
      xml.Skip();
    }
  }
  return text.Take();
}

bool IsFormula(std::string_view formula, std::string_view function) {
  if (formula.substr(0, 3) == "of:") formula.remove_prefix(3);
  return formula == function;
}

// A number whose office:value cannot be read keeps the text the cell shows, as a value that
// does not read as its type does in .xlsx, so a coordinate check can name it.
Value NumberOf(const std::string& text, NumberKind kind, std::string& paragraphs) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) return std::move(paragraphs);
  return NumberValue(*number, kind, 0);
}

Value ValueOf(const CellAttributes& cell, std::string paragraphs, const OdsStyles& styles) {
  if (cell.error) return paragraphs;
  if (cell.type == "float") {
    // LibreOffice keeps TRUE() and FALSE() as numbers with a boolean format.
    if (IsFormula(cell.formula, "=TRUE()")) return true;
    if (IsFormula(cell.formula, "=FALSE()")) return false;
    return NumberOf(cell.value, styles.KindOf(cell.style), paragraphs);
  }
  if (cell.type == "percentage") return NumberOf(cell.value, NumberKind::Number, paragraphs);
  if (cell.type == "currency") return NumberOf(cell.value, NumberKind::Currency, paragraphs);
  if (cell.type == "date") {
    const std::optional<double> days = ParseIsoDateTime(cell.date);
    return days ? NumberValue(*days, NumberKind::DateTime, 0) : Value(std::move(paragraphs));
  }
  if (cell.type == "time") {
    const std::optional<double> days = ParseIsoDuration(cell.time);
    return days ? NumberValue(*days, NumberKind::DateTime, 0) : Value(std::move(paragraphs));
  }
  if (cell.type == "boolean") return cell.boolean == "true" || cell.boolean == "1";
  if (cell.type == "string" && cell.hasText) return cell.text;
  // A string, or a cell without a type that still shows text: the text is what it holds.
  return paragraphs;
}

}  // namespace

Value ReadOdsCell(XmlReader& xml, bool keep, const OdsStyles& styles,
                  std::string_view columnStyle) {
  CellAttributes cell = ReadAttributes(xml);
  if (cell.style.empty()) cell.style = columnStyle;
  std::string paragraphs;
  if (!xml.IsEmptyElement()) paragraphs = ReadParagraphs(xml);
  if (!keep) return std::monostate{};
  Value value = ValueOf(cell, std::move(paragraphs), styles);
  if (const auto* text = std::get_if<std::string>(&value); text != nullptr && text->empty()) {
    return std::monostate{};
  }
  return value;
}

}  // namespace merrowin::detail
