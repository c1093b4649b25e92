#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/Place.h"
#include "source/RecordSource.h"
#include "source/Value.h"

namespace merrowin {

// What a description column holds, as a GIS reads its values.
enum class FieldType {
  Int,     // whole numbers within 32 bits
  Double,  // numbers and amounts
  String,  // anything else, and columns with no filled cell
};

// KML's name of the type: "int", "double" or "string".
std::string_view FieldTypeName(FieldType type);

// Learns a column's type from its cells, one at a time; empty cells say nothing.
class FieldTypeReading {
 public:
  void Add(const Value& value);
  FieldType Type() const;

 private:
  bool seen_ = false;
  FieldType type_ = FieldType::Int;
};

// The id of the one Schema of the standard document's fields.
inline constexpr std::string_view kFieldsSchemaId = "fields";

// The Schema element with id and name `id` declaring one SimpleField per field, named as in
// `fieldNames` and typed as in `types`.
std::string BuildSchema(std::string_view id, const std::vector<std::string>& fieldNames,
                        const std::vector<FieldType>& types);

// Writes every placemark's ExtendedData for the schema `id` of the fields `fieldNames` typed
// `types`, its tags made once for all placemarks.
class ExtendedDataWriter {
 public:
  ExtendedDataWriter(std::string_view id, const std::vector<std::string>& fieldNames,
                     std::vector<FieldType> types);

  // Appends the place's ExtendedData: one SimpleData per description field, with the table's
  // text; in an int or double column a number goes in with "." as its decimal separator
  // (read again from `source`'s current record when the table's text has another) and an
  // empty cell is left out, as an empty text is no number.
  void Append(std::string& out, const Place& place, const RecordSource& source) const;

 private:
  std::string opening_;
  std::vector<std::string> fieldOpenings_;
  std::vector<FieldType> types_;
};

}  // namespace merrowin
