#include "conversion/ConversionCommand.h"

#include "conversion/IntegerText.h"
#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"
#include "source/LargeBuffer.h"

namespace merrowin {

std::string BuildConversionDocument(const ConversionSettings& settings, std::int32_t fieldWidth,
                                    std::int32_t contentWidth, RecordSource& source) {
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  std::string placemarks;
  for (int record = 0; record < recordCount; ++record) {
    // The field count is read per record, so a bad one is never seen without records.
    const std::int32_t fieldCount = ParseIntegerText(settings.fieldCount);
    const std::string table = BuildDescriptionTable(source, fieldCount, fieldWidth, contentWidth);
    const std::string placemark =
        settings.customIcon ? BuildPlacemark(source, table, true, settings.iconAddress)
                            : BuildPlacemark(source, table, false, {});
    if (record == 0) {
      // Room for all records like the first, so the text is not copied as it grows; pages
      // reserved but never touched cost no memory.
      ReserveLarge(placemarks, placemark.size() * static_cast<std::size_t>(recordCount) * 2 + 256);
    }
    placemarks += placemark;
    source.MoveNext();
  }
  return BuildDocument(std::move(placemarks));
}

void RunConversion(const ConversionSettings& settings, RecordSource& source,
                   MessageSink& messages) {
  // The widths are read before the paths are tested: a bad width is reported first.
  const std::int32_t fieldWidth = ParseIntegerText(settings.fieldWidth);
  const std::int32_t contentWidth = ParseIntegerText(settings.contentWidth);
  if (settings.workbookPath.empty() || settings.outputPath.empty()) {
    messages.ShowInfoMessage(std::string(kEmptyPathsMessage));
    return;
  }
  WriteKmlFile(BuildConversionDocument(settings, fieldWidth, contentWidth, source),
               settings.outputPath);
  messages.ShowInfoMessage(std::string(kCompletionMessage));
}

}  // namespace merrowin
