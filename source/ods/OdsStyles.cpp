#include "source/ods/OdsStyles.h"

namespace merrowin::detail {
namespace {

using Node = XmlReader::Node;

// The format string a plain number style stands for: its texts quoted, its number a 0, so
// that the format-string rules decide (a currency symbol in the text makes an amount).
std::string FormatOf(XmlReader& xml) {
  const int styleDepth = xml.Depth();
  std::string format;
  bool inText = false;
  while (xml.Next()) {
    if (xml.Kind() == Node::End && xml.Depth() == styleDepth) break;
    if (xml.Kind() == Node::Start) {
      const std::string_view element = xml.LocalName();
      inText = element == "text" && !xml.IsEmptyElement();
      if (element == "number" || element == "scientific-number" || element == "fraction") {
        format += '0';
      } else if (element == "currency-symbol") {
        format += "[$\xC2\xA4]";  // a symbol whatever the locale writes
      }
    } else if (xml.Kind() == Node::End) {
      inText = false;
    } else if (xml.Kind() == Node::Text && inText) {
      std::string text(xml.Value());
      std::erase(text, '"');
      format += "\"" + text + "\"";
    }
  }
  return format;
}

}  // namespace

void OdsStyles::Read(XmlReader& xml) {
  const std::string_view element = xml.LocalName();
  if (element == "style") {
    std::string name;
    CellStyle style;
    bool cellStyle = false;
    xml.ForEachAttribute([&] {
      const std::string_view attribute = xml.LocalName();
      if (attribute == "name") name = xml.Value();
      if (attribute == "data-style-name") style.dataStyle = xml.Value();
      if (attribute == "parent-style-name") style.parent = xml.Value();
      if (attribute == "family") cellStyle = xml.Value() == "table-cell";
    });
    if (cellStyle) cellStyles_[name] = std::move(style);
    return;
  }
  NumberKind kind = NumberKind::Number;
  if (element == "date-style" || element == "time-style") {
    kind = NumberKind::DateTime;
  } else if (element == "currency-style") {
    kind = NumberKind::Currency;
  } else if (element != "number-style") {
    return;  // percentages, booleans and texts keep their numbers numbers
  }
  const std::string name = xml.Attribute("name").value_or("");
  if (kind == NumberKind::Number && !xml.IsEmptyElement()) kind = FormatStringKind(FormatOf(xml));
  kinds_[name] = kind;
}

NumberKind OdsStyles::KindOf(std::string_view cellStyle) const {
  // A style without a number style of its own inherits its parent's; a few steps are plenty,
  // and a loop of parents ends there too.
  constexpr int kDeepestInheritance = 8;
  for (int step = 0; step < kDeepestInheritance; ++step) {
    const auto style = cellStyles_.find(cellStyle);
    if (style == cellStyles_.end()) return NumberKind::Number;
    if (!style->second.dataStyle.empty()) {
      const auto kind = kinds_.find(style->second.dataStyle);
      return kind == kinds_.end() ? NumberKind::Number : kind->second;
    }
    cellStyle = style->second.parent;
  }
  return NumberKind::Number;
}

}  // namespace merrowin::detail
