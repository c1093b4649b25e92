#include "conversion/FieldTypes.h"

#include <cmath>

#include "conversion/XmlText.h"
#include "source/ValueText.h"

namespace merrowin {
namespace {

// KML's int is XML Schema's: 32 bits, which GDAL reads into a 32-bit field.
constexpr double kIntMin = -2147483648.0;
constexpr double kIntMax = 2147483647.0;

FieldType TypeOfCell(const Value& value) {
  if (const auto* number = std::get_if<double>(&value)) {
    const bool whole = std::isfinite(*number) && std::trunc(*number) == *number &&
                       *number >= kIntMin && *number <= kIntMax;
    return whole ? FieldType::Int : FieldType::Double;
  }
  if (std::holds_alternative<Currency>(value)) return FieldType::Double;
  return FieldType::String;
}

}  // namespace

std::string_view FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Int:
      return "int";
    case FieldType::Double:
      return "double";
    case FieldType::String:
      break;
  }
  return "string";
}

void FieldTypeReading::Add(const Value& value) {
  if (std::holds_alternative<std::monostate>(value) || type_ == FieldType::String) return;
  seen_ = true;
  // Int < Double < String: a column takes the widest type any of its cells needs.
  const FieldType cell = TypeOfCell(value);
  if (cell > type_) type_ = cell;
}

FieldType FieldTypeReading::Type() const { return seen_ ? type_ : FieldType::String; }

std::string BuildSchema(std::string_view id, const std::vector<std::string>& fieldNames,
                        const std::vector<FieldType>& types) {
  std::string out = "<Schema name=\"";
  AppendHtmlText(out, id);
  out += "\" id=\"";
  AppendHtmlText(out, id);
  out += "\">";
  for (std::size_t field = 0; field < fieldNames.size() && field < types.size(); ++field) {
    out += "<SimpleField type=\"";
    out += FieldTypeName(types[field]);
    out += "\" name=\"";
    AppendHtmlText(out, fieldNames[field]);
    out += "\"/>";
  }
  out += "</Schema>";
  return out;
}

void AppendExtendedData(std::string& out, std::string_view id, const Place& place,
                        const std::vector<FieldType>& types, const RecordSource& source) {
  out += "<ExtendedData><SchemaData schemaUrl=\"#";
  AppendHtmlText(out, id);
  out += "\">";
  for (std::size_t field = 0; field < place.description.size() && field < types.size();
       ++field) {
    const DescriptionField& described = place.description[field];
    std::string number;
    if (types[field] != FieldType::String) {
      // The table follows the locale; a GIS reads numbers only with a decimal point.
      const Value value = source.FieldValue(static_cast<int>(field));
      if (std::holds_alternative<std::monostate>(value)) continue;
      if (const auto* amount = std::get_if<Currency>(&value)) {
        number = CurrencyText(*amount, ".");
      } else {
        number = NumberText(std::get<double>(value), ".");
      }
    }
    out += "<SimpleData name=\"";
    AppendHtmlText(out, described.name);
    out += "\">";
    AppendExactXmlText(out, types[field] == FieldType::String ? described.text : number);
    out += "</SimpleData>";
  }
  out += "</SchemaData></ExtendedData>";
}

}  // namespace merrowin
