#include "source/xlsx/XlsxWorkbook.h"

#include <map>

#include "source/CellText.h"
#include "source/Damaged.h"
#include "source/package/XmlReader.h"

namespace merrowin::detail {
namespace {

struct Relationship {
  std::string type;    // the last segment of the type URI: "worksheet", "styles", …
  std::string target;  // resolved part name; empty for an external target
};

// The folder of a part name, with its trailing slash ("xl/" for "xl/workbook.xml").
std::string FolderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// `target` taken from `folder` (absolute when it starts with a slash), with . and .. resolved.
std::string Resolve(const std::string& folder, const std::string& target) {
  const std::string joined = !target.empty() && target.front() == '/' ? target : folder + target;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    const std::size_t end = std::min(joined.find('/', start), joined.size());
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string part;
  for (const std::string& segment : segments) part += (part.empty() ? "" : "/") + segment;
  return part;
}

// The relationships of `part` (of the package itself when `part` is empty), by id.
std::map<std::string, Relationship> ReadRelationships(const ZipPackage& package,
                                                      const std::string& part) {
  std::map<std::string, Relationship> relationships;
  const std::string folder = FolderOf(part);
  const std::string name = part.substr(folder.size());
  const std::unique_ptr<ZipMember> member = package.Member(folder + "_rels/" + name + ".rels");
  if (!member) return relationships;
  XmlReader xml(*member);
  while (xml.Next()) {
    if (xml.Kind() != XmlReader::Node::Start || xml.LocalName() != "Relationship") continue;
    std::string id, type, target;
    bool external = false;
    xml.ForEachAttribute([&] {
      const std::string_view attribute = xml.LocalName();
      if (attribute == "Id") id = xml.Value();
      if (attribute == "Type") type = xml.Value();
      if (attribute == "Target") target = xml.Value();
      if (attribute == "TargetMode") external = xml.Value() == "External";
    });
    type = type.substr(type.rfind('/') + 1);
    relationships.emplace(id, Relationship{type, external ? "" : Resolve(folder, target)});
  }
  return relationships;
}

// The number format ids of the cell formats and the kinds of the declared formats.
std::vector<NumberKind> ReadStyles(const ZipPackage& package, const std::string& part) {
  std::vector<NumberKind> xfKinds;
  const std::unique_ptr<ZipMember> member = package.Member(part);
  if (!member) return xfKinds;
  DeclaredFormats declared;
  std::vector<std::uint32_t> xfFormats;
  XmlReader xml(*member);
  // Depth of the open cellXfs and numFmts elements: the differential formats of conditional
  // formatting have cell formats and number formats of their own, which are not these.
  int cellXfsDepth = -1, numFmtsDepth = -1;
  while (xml.Next()) {
    if (xml.Kind() == XmlReader::Node::End && xml.LocalName() == "cellXfs") cellXfsDepth = -1;
    if (xml.Kind() == XmlReader::Node::End && xml.LocalName() == "numFmts") numFmtsDepth = -1;
    if (xml.Kind() != XmlReader::Node::Start) continue;
    const std::string_view element = xml.LocalName();
    if (element == "cellXfs" && !xml.IsEmptyElement()) {
      cellXfsDepth = xml.Depth();
    } else if (element == "numFmts" && !xml.IsEmptyElement()) {
      numFmtsDepth = xml.Depth();
    } else if (element == "numFmt" && numFmtsDepth >= 0 && xml.Depth() == numFmtsDepth + 1) {
      const std::optional<double> id = ParseNumber(xml.Attribute("numFmtId").value_or(""));
      const std::optional<std::string> code = xml.Attribute("formatCode");
      if (id && *id >= 0 && *id <= 0xFFFFFFFF && code) {
        declared[static_cast<std::uint32_t>(*id)] = FormatStringKind(*code);
      }
    } else if (element == "xf" && cellXfsDepth >= 0 && xml.Depth() == cellXfsDepth + 1) {
      const std::optional<double> id = ParseNumber(xml.Attribute("numFmtId").value_or("0"));
      xfFormats.push_back(id && *id >= 0 && *id <= 0xFFFFFFFF ? static_cast<std::uint32_t>(*id)
                                                              : 0);
    }
  }
  xfKinds.reserve(xfFormats.size());
  for (const std::uint32_t id : xfFormats) xfKinds.push_back(FormatIdKind(id, declared));
  return xfKinds;
}

bool IsTrue(std::string_view flag) { return flag == "1" || flag == "true"; }

// Whether `part` is a SpreadsheetML workbook: a word-processing or presentation package has
// an office document too, with another root element.
bool IsWorkbookPart(const ZipPackage& package, const std::string& part) {
  const std::unique_ptr<ZipMember> member = package.Member(part);
  if (!member) return false;
  XmlReader xml(*member);
  while (xml.Next()) {
    if (xml.Kind() == XmlReader::Node::Start) return xml.LocalName() == "workbook";
  }
  return false;
}

}  // namespace

std::optional<std::string> FindWorkbookPart(const ZipPackage& package) {
  if (!package.Has("[Content_Types].xml")) return std::nullopt;
  for (const auto& [id, relationship] : ReadRelationships(package, "")) {
    if (relationship.type == "officeDocument" && IsWorkbookPart(package, relationship.target)) {
      return relationship.target;
    }
  }
  if (IsWorkbookPart(package, "xl/workbook.xml")) return "xl/workbook.xml";
  return std::nullopt;
}

XlsxWorkbook ReadXlsxWorkbook(const ZipPackage& package, const std::string& part) {
  XlsxWorkbook workbook;
  workbook.part = part;
  const std::map<std::string, Relationship> relationships = ReadRelationships(package, part);
  for (const auto& [id, relationship] : relationships) {
    if (relationship.type == "sharedStrings") workbook.sharedStrings = relationship.target;
    if (relationship.type == "styles") workbook.xfKinds = ReadStyles(package, relationship.target);
  }
  const std::unique_ptr<ZipMember> member = package.Member(part);
  if (!member) throw Damaged{"the workbook part " + part + " is missing", 0};
  XmlReader xml(*member);
  while (xml.Next()) {
    if (xml.Kind() != XmlReader::Node::Start) continue;
    const std::string_view element = xml.LocalName();
    if (element == "workbookPr") {
      if (IsTrue(xml.Attribute("date1904").value_or(""))) workbook.dateOffset = 1462;
    } else if (element == "sheet") {
      XlsxSheet sheet;
      sheet.listedAt = xml.Offset();
      std::string id;
      xml.ForEachAttribute([&] {
        if (xml.LocalName() == "name" && xml.Namespace().empty()) sheet.name = xml.Value();
        // The id's prefix varies between writers; its namespace is that of relationships.
        if (xml.LocalName() == "id" && xml.Namespace().find("relationships") != std::string::npos) {
          id = xml.Value();
        }
      });
      const auto relationship = relationships.find(id);
      if (relationship != relationships.end()) {
        if (relationship->second.type != "worksheet") continue;  // charts, dialogs, macros
        sheet.part = relationship->second.target;
      }
      workbook.worksheets.push_back(std::move(sheet));
    }
  }
  return workbook;
}

}  // namespace merrowin::detail
