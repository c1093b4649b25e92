#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/FieldTypes.h"
#include "source/RecordSource.h"

namespace merrowin {

// Which columns, counted from 0, give the standard document its structure and styles; none
// for each that is not used.
struct PlanColumns {
  std::optional<int> folder;
  std::optional<int> color;
  std::optional<int> icon;
};

// One distinct look: a colour value and an icon text, each by its number in first-seen order.
struct Look {
  std::optional<std::uint32_t> color;
  std::optional<std::uint32_t> icon;
};

// What the standard document needs to know of all records before its first placemark, learnt
// in one pass over the cells it needs.
struct DocumentPlan {
  std::vector<FieldType> fieldTypes;      // one per description field; empty without fields
  std::vector<std::string> folderNames;   // in first-seen order; empty without folders
  std::vector<int> recordOrder;           // records grouped by folder; empty: in record order
  std::vector<std::size_t> folderEnds;    // where each folder's records end in recordOrder
  std::vector<std::string> colorValues;   // the colour column's texts, first seen first
  std::vector<std::string> iconTexts;     // the icon column's texts, first seen first
  // What the document points at for each icon text: the text itself, or where a KMZ packs
  // it; none for a file that is not there, whose records keep the default icon.
  std::vector<std::optional<std::string>> iconHrefs;
  std::vector<Look> looks;                // the distinct looks records have
  std::vector<std::uint32_t> lookOfRecord;  // 1 + the look's number; 0 for none
};

// The folder name of an empty cell.
inline constexpr std::string_view kEmptyFolderName = "(空)";

// Reads the source's records from the first: the types of the first `fieldCount` fields when
// `fields` is set, and the values of the chosen columns. Leaves the cursor on the last record;
// fails as the source does.
DocumentPlan PlanDocument(RecordSource& source, bool fields, std::int32_t fieldCount,
                          const PlanColumns& columns);

}  // namespace merrowin
