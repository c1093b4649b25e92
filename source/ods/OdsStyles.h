#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "source/package/XmlReader.h"
#include "source/NumberFormat.h"

namespace merrowin::detail {

// What the cell styles of an OpenDocument spreadsheet make of the numbers shown through them,
// judged as the .xls reader judges a format string, so that a number under a "¥" format is an
// amount in every format it was saved in.
class OdsStyles {
 public:
  // Looks at one start element of styles.xml, or of content.xml outside its tables; reads a
  // number style through its end.
  void Read(XmlReader& xml);
  // The kind of numbers in cells of style `cellStyle`; Number when nothing says otherwise.
  NumberKind KindOf(std::string_view cellStyle) const;

 private:
  // A cell style's number style, or else the style it inherits from.
  struct CellStyle {
    std::string dataStyle, parent;
  };
  std::map<std::string, CellStyle, std::less<>> cellStyles_;
  std::map<std::string, NumberKind, std::less<>> kinds_;  // number style → kind
};

}  // namespace merrowin::detail
