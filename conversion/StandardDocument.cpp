#include "conversion/StandardDocument.h"

#include <algorithm>
#include <filesystem>

#include "conversion/DocumentRecord.h"
#include "conversion/KmlBuilder.h"
#include "conversion/LookStyles.h"
#include "conversion/Messages.h"
#include "conversion/PlacemarkChunks.h"
#include "conversion/StandardKml.h"
#include "conversion/XmlText.h"

namespace merrowin {
namespace {

std::string LookId(std::size_t look) { return "look" + std::to_string(look); }

// The shared styles: the custom icon's when a record may fall back to it, and one per look.
// A look without a colour whose icon is missing, and with no custom icon to fall back to, gets
// none: its records keep the reader's default.
std::string Styles(const ConversionOptions& options, const DocumentPlan& plan,
                   std::vector<bool>& styled) {
  std::string out;
  if (options.iconAddress && !options.colorColumn) {
    out += SharedIconStyle("velmora", *options.iconAddress);
  }
  styled.assign(plan.looks.size(), false);
  for (std::size_t i = 0; i < plan.looks.size(); ++i) {
    const Look& look = plan.looks[i];
    std::optional<std::string> href;
    if (look.icon) href = plan.iconHrefs[*look.icon];
    if (!href && options.iconAddress) href = *options.iconAddress;
    if (!href && !look.color) continue;
    std::optional<ValueColor> color;
    if (look.color) color = ColorOfValue(*look.color);
    out += SharedIconStyle(LookId(i + 1), href.value_or(std::string(kTintablePushpin)),
                           color ? std::optional<std::string_view>(color->kml) : std::nullopt,
                           color ? color->scale : 1);
    styled[i] = true;
  }
  return out;
}

// The record's TimeStamp or TimeSpan, empty without a time; a cell that is no date is
// reported and leaves the record without a time.
std::string TimeOf(const ConversionOptions& options, const RecordSource& source, const Place& place,
                   std::vector<TimeProblem>& problems) {
  std::optional<std::string> times[2];
  bool bad = false;
  const std::optional<int> columns[2] = {options.timeColumn, options.timeEndColumn};
  for (int i = 0; i < 2; ++i) {
    if (!columns[i]) continue;
    const Value value = source.FieldValue(*columns[i]);
    // An empty cell has no time and no problem either.
    if (std::holds_alternative<std::monostate>(value)) continue;
    const auto* text = std::get_if<std::string>(&value);
    if (text && text->find_first_not_of(" \t") == std::string::npos) continue;
    times[i] = KmlTimeOf(value, options.timeZone);
    if (!times[i]) {
      problems.push_back({place.row, place.name, i == 1, source.FieldText(*columns[i])});
      bad = true;
    }
  }
  if (bad || (!times[0] && !times[1])) return {};
  if (!options.timeEndColumn) return "<TimeStamp><when>" + *times[0] + "</when></TimeStamp>";
  std::string out = "<TimeSpan>";
  if (times[0]) out += "<begin>" + *times[0] + "</begin>";
  if (times[1]) out += "<end>" + *times[1] + "</end>";
  return out + "</TimeSpan>";
}

// A record as read for its placemark, with whatever of it only the source can tell.
struct StandardRecord : RecordToBuild {
  std::string time, lookId, extendedData;
};

}  // namespace

DocumentProblems BuildStandardDocument(const ConversionOptions& options, const DocumentPlan& plan,
                                       RecordSource& source,
                                       const std::function<void(std::string)>& append,
                                       Progress* progress) {
  const bool customIcon = options.iconAddress.has_value();
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  ProgressCounter counter(progress, static_cast<std::uint64_t>(recordCount), kProgressRecords);

  std::vector<bool> styled;
  std::string declarations = Styles(options, plan, styled);
  const bool fields = options.fields && recordCount > 0;
  std::optional<ExtendedDataWriter> extendedDataWriter;
  if (fields) {
    std::vector<std::string> names;
    for (std::size_t field = 0; field < plan.fieldTypes.size(); ++field) {
      names.push_back(source.FieldDisplayName(static_cast<int>(field)));
    }
    declarations += BuildSchema(kFieldsSchemaId, names, plan.fieldTypes);
    extendedDataWriter.emplace(kFieldsSchemaId, names, plan.fieldTypes);
  }
  const std::string legend =
      options.colorColumn
          ? BuildLegend(source.FieldDisplayName(*options.colorColumn), plan.colorValues)
          : std::string();

  DocumentRecords records(source, options);
  PlacemarkChunks<StandardRecord> chunks(append, [&](StandardRecord& item, std::string& out) {
    // A reused record: what is only added to, or set for some records, starts empty.
    item.time.clear();
    item.lookId.clear();
    item.extendedData.clear();
    const bool written =
        records.Read(item, [&](const RecordSource& at, DocumentProblems& problems) {
          if (extendedDataWriter) extendedDataWriter->Append(item.extendedData, item.place, at);
          if (options.timeColumn || options.timeEndColumn) {
            item.time = TimeOf(options, at, item.place, problems.times);
          }
        });
    if (!written) return;
    if (!plan.lookOfRecord.empty()) {
      const std::uint32_t look = plan.lookOfRecord[static_cast<std::size_t>(item.record)];
      if (look != 0 && styled[look - 1]) item.lookId = LookId(look);
    }
    const std::string table = BuildDescriptionTable(item.place, options.fieldWidth,
                                                    options.contentWidth, TextEscaping::Html);
    out += BuildStandardPlacemark(item.place, table, customIcon,
                                  {item.time, item.lookId, item.extendedData});
  });
  chunks.Text() = StandardDocumentHead(
      std::filesystem::path(options.workbookPath).filename().string(), legend, declarations);
  // Without folders from a column, one named after the sheet holds every placemark.
  const bool grouped = !plan.recordOrder.empty();
  std::size_t folder = 0;
  if (!grouped) chunks.Text() += StandardFolderOpening(source.SheetName());

  for (int done = 0; done < recordCount; ++done) {
    counter.At(static_cast<std::uint64_t>(done));
    // The folders' records follow one another, so a folder ends where the next begins.
    if (grouped && (done == 0 || static_cast<std::size_t>(done) == plan.folderEnds[folder])) {
      if (done > 0) {
        chunks.Text() += StandardFolderClosing();
        ++folder;
      }
      chunks.Text() += StandardFolderOpening(plan.folderNames[folder]);
    }
    const int record = grouped ? plan.recordOrder[static_cast<std::size_t>(done)] : done;
    records.Follow(record);
    chunks.Add().record = record;
    chunks.RecordDone();
  }
  chunks.Text() += StandardFolderClosing();
  chunks.Text() += StandardDocumentClosing();
  chunks.Finish();
  if (grouped) source.MoveTo(recordCount - 1);
  return records.TakeProblems();
}

}  // namespace merrowin
