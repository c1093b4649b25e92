#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "source/package/ZipPackage.h"
#include "source/NumberFormat.h"

// The parts of an .xlsx or .xlsm package around its worksheets.
namespace merrowin::detail {

// A worksheet as the workbook lists it.
struct XlsxSheet {
  std::string name;
  std::string part;          // its part name in the package; empty when no relationship gives it
  std::size_t listedAt = 0;  // byte offset of its entry in the workbook part
};

// What the workbook part and the parts it refers to say about every worksheet.
struct XlsxWorkbook {
  std::string part;                   // the workbook part itself
  double dateOffset = 0;              // 1462 in the 1904 date system
  std::vector<NumberKind> xfKinds;    // kind of numbers shown through each cell format
  std::vector<XlsxSheet> worksheets;  // worksheets only (no chart, dialog or macro sheets)
  std::string sharedStrings;          // part name; empty when there is none
};

// The workbook part of a package: the office document its relationships name, else the
// customary xl/workbook.xml, when its root element is a workbook. Nothing when the package
// has no [Content_Types].xml or no workbook part. Throws Damaged.
std::optional<std::string> FindWorkbookPart(const ZipPackage& package);

// Reads the workbook part `part`, its relationships and its styles. Throws Damaged.
XlsxWorkbook ReadXlsxWorkbook(const ZipPackage& package, const std::string& part);

}  // namespace merrowin::detail
