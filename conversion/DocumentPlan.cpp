#include "conversion/DocumentPlan.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace merrowin {
namespace {

// Numbers the distinct texts of one column in the order they are first seen.
class FirstSeen {
 public:
  explicit FirstSeen(std::vector<std::string>& texts) : texts_(texts) {}

  std::uint32_t NumberOf(std::string text) {
    const auto [found, added] =
        numbers_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
    if (added) texts_.push_back(std::move(text));
    return found->second;
  }

 private:
  std::vector<std::string>& texts_;
  std::unordered_map<std::string, std::uint32_t> numbers_;
};

// A stable grouping by folder: each folder's records stay in record order, and the folders
// follow one another as they were first seen.
void GroupByFolder(DocumentPlan& plan, const std::vector<std::uint32_t>& folderOfRecord) {
  std::vector<std::size_t> starts(plan.folderNames.size() + 1, 0);
  for (const std::uint32_t folder : folderOfRecord) ++starts[folder + 1];
  for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  plan.folderEnds.assign(starts.begin() + 1, starts.end());
  plan.recordOrder.resize(folderOfRecord.size());
  for (std::size_t record = 0; record < folderOfRecord.size(); ++record) {
    plan.recordOrder[starts[folderOfRecord[record]]++] = static_cast<int>(record);
  }
}

}  // namespace

DocumentPlan PlanDocument(RecordSource& source, bool fields, std::int32_t fieldCount,
                          const PlanColumns& columns) {
  DocumentPlan plan;
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  std::vector<FieldTypeReading> readings(fields ? static_cast<std::size_t>(
                                                      std::clamp(fieldCount, 0, source.FieldCount()))
                                                : 0);
  const bool looks = columns.color || columns.icon;
  std::vector<std::uint32_t> folderOfRecord;
  FirstSeen folders(plan.folderNames), colors(plan.colorValues), icons(plan.iconTexts);
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> lookNumbers;
  if (columns.folder) folderOfRecord.reserve(static_cast<std::size_t>(recordCount));
  if (looks) plan.lookOfRecord.reserve(static_cast<std::size_t>(recordCount));
  for (int record = 0; record < recordCount; ++record) {
    // Fields beyond the source's fail here as they would in the first placemark.
    for (std::int32_t field = 0; fields && field < fieldCount; ++field) {
      const Value value = source.FieldValue(field);
      if (static_cast<std::size_t>(field) < readings.size()) readings[field].Add(value);
    }
    // Folders and colours often come from one column: its text is read once.
    std::string folderText;
    if (columns.folder) {
      folderText = source.FieldText(*columns.folder);
      folderOfRecord.push_back(
          folders.NumberOf(folderText.empty() ? std::string(kEmptyFolderName) : folderText));
    }
    if (looks) {
      // An empty colour cell is a value of its own; an empty icon cell keeps the default icon.
      std::optional<std::uint32_t> color, icon;
      if (columns.color) {
        color = colors.NumberOf(columns.color == columns.folder ? std::move(folderText)
                                                                : source.FieldText(*columns.color));
      }
      if (columns.icon) {
        std::string text = source.FieldText(*columns.icon);
        if (!text.empty()) icon = icons.NumberOf(std::move(text));
      }
      std::uint32_t look = 0;
      if (color || icon) {
        // UINT32_MAX stands for "none" in the key only.
        const auto key = std::pair(color.value_or(UINT32_MAX), icon.value_or(UINT32_MAX));
        const auto [found, added] =
            lookNumbers.try_emplace(key, static_cast<std::uint32_t>(plan.looks.size() + 1));
        if (added) plan.looks.push_back({color, icon});
        look = found->second;
      }
      plan.lookOfRecord.push_back(look);
    }
    source.MoveNext();
  }
  for (const FieldTypeReading& reading : readings) plan.fieldTypes.push_back(reading.Type());
  plan.iconHrefs.assign(plan.iconTexts.begin(), plan.iconTexts.end());
  if (columns.folder) GroupByFolder(plan, folderOfRecord);
  return plan;
}

}  // namespace merrowin
