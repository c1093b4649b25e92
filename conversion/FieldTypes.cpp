/*
 * Works out whether a column is int, double or string from its cells, and writes the KML that
 * depends on the answer. FieldTypeReading is fed one cell at a time, and the types it ends with go
 * to BuildSchema for the declaration and to ExtendedDataWriter for the placemarks. Those two need
 * the same id, names and types, because each placemark refers to the schema by id and to its
 * fields by name.
 */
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
    // NaN and infinities fail the first test and count as Double. So 3.0 is Int, while 2.5 and
    // 2147483648.0 are Double.
    const bool whole = std::isfinite(*number) && std::trunc(*number) == *number &&
                       *number >= kIntMin && *number <= kIntMax;
    return whole ? FieldType::Int : FieldType::Double;
  }
  // An amount is Double even when it is whole.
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
  // An empty cell returns before `seen_` is set, so it leaves no trace. String is already the
  // widest type, so later cells cannot change it.
  if (std::holds_alternative<std::monostate>(value) || type_ == FieldType::String) return;
  seen_ = true;
  // Int < Double < String: a column takes the widest type any of its cells needs.
  const FieldType cell = TypeOfCell(value);
  // Relies on the order of the enumerators. Cells 3, 2.5 and 7 take the column from Int to Double,
  // and it stays there.
  if (cell > type_) type_ = cell;
}

// `type_` starts as Int, so `seen_` is what tells a column of whole numbers from one with no
// filled cell.
FieldType FieldTypeReading::Type() const { return seen_ ? type_ : FieldType::String; }

std::string BuildSchema(std::string_view id, const std::vector<std::string>& fieldNames,
                        const std::vector<FieldType>& types) {
  std::string out = "<Schema name=\"";
  AppendHtmlText(out, id);
  out += "\" id=\"";
  AppendHtmlText(out, id);
  out += "\">";
  // Stops at the shorter list, so a name without a type is not declared.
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

ExtendedDataWriter::ExtendedDataWriter(std::string_view id,
                                       const std::vector<std::string>& fieldNames,
                                       std::vector<FieldType> types)
    : types_(std::move(types)) {
  opening_ = "<ExtendedData><SchemaData schemaUrl=\"#";
  AppendHtmlText(opening_, id);
  opening_ += "\">";
  // The same bound as in BuildSchema; it also keeps `fieldOpenings_` no longer than `types_`, so
  // Append can index both with one number.
  for (std::size_t field = 0; field < fieldNames.size() && field < types_.size(); ++field) {
    std::string tag = "<SimpleData name=\"";
    AppendHtmlText(tag, fieldNames[field]);
    tag += "\">";
    fieldOpenings_.push_back(std::move(tag));
  }
}

void ExtendedDataWriter::Append(std::string& out, const Place& place,
                                const RecordSource& source) const {
  out += opening_;
  for (std::size_t field = 0; field < place.description.size() && field < fieldOpenings_.size();
       ++field) {
    const std::string& text = place.description[field].text;
    if (types_[field] != FieldType::String) {
      if (text.empty()) continue;
      // The table follows the locale; a GIS reads numbers only with a decimal point, which
      // the text already has unless the locale writes another.
      if (text.find_first_not_of("0123456789.-+E") != std::string::npos) {
        // The description's index serves as the source's column number, so `source` must stand on
        // the place's own record. A text such as "1,5" comes here because of its comma.
        const Value value = source.FieldValue(static_cast<int>(field));
        const auto* amount = std::get_if<Currency>(&value);
        const auto* number = std::get_if<double>(&value);
        out += fieldOpenings_[field];
        // A cell that is neither an amount nor a number keeps the table's text.
        out += amount ? CurrencyText(*amount, ".") : number ? NumberText(*number, ".") : text;
        out += "</SimpleData>";
        continue;
      }
    }
    out += fieldOpenings_[field];
    AppendExactXmlText(out, text);
    out += "</SimpleData>";
  }
  out += "</SchemaData></ExtendedData>";
}

}  // namespace merrowin
