#include "conversion/ConversionCommand.h"

#include <filesystem>

#include "conversion/IntegerText.h"
#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"
#include "conversion/KmzIcon.h"
#include "conversion/StandardKml.h"

namespace merrowin {
namespace {

// Placemarks go to the writer in pieces of about this size: large enough to keep the hand-over
// cheap, small enough that the document is never held whole.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

}  // namespace

void BuildConversionDocument(const ConversionSettings& settings, const DocumentForm& form,
                             std::int32_t fieldWidth, std::int32_t contentWidth,
                             RecordSource& source, const std::function<void(std::string)>& append) {
  const bool classic = form.form == KmlForm::Classic;
  const TextEscaping escaping = classic ? TextEscaping::Xml : TextEscaping::Html;
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  std::string piece;
  if (classic) {
    piece = DocumentOpening();
  } else {
    const std::string workbookName =
        std::filesystem::path(settings.workbookPath).filename().string();
    piece = StandardDocumentOpening(
        workbookName, source.SheetName(),
        settings.customIcon ? std::optional<std::string_view>(form.iconHref) : std::nullopt);
  }
  for (int record = 0; record < recordCount; ++record) {
    // The field count is read per record, so a bad one is never seen without records.
    const std::int32_t fieldCount = ParseIntegerText(settings.fieldCount);
    const std::string table =
        BuildDescriptionTable(source, fieldCount, fieldWidth, contentWidth, escaping);
    if (!classic) {
      piece += BuildStandardPlacemark(source, table, settings.customIcon);
    } else if (settings.customIcon) {
      piece += BuildPlacemark(source, table, true, settings.iconAddress);
    } else {
      piece += BuildPlacemark(source, table, false, {});
    }
    if (piece.size() >= kPieceBytes) {
      append(std::move(piece));
      piece.clear();
      piece.reserve(kPieceBytes + kPieceBytes / 4);
    }
    source.MoveNext();
  }
  piece += classic ? DocumentClosing() : StandardDocumentClosing();
  append(std::move(piece));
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
  DocumentForm form{settings.form.value_or(FormOfFileName(settings.outputPath)),
                    settings.iconAddress};
  OutputForm output{form.form, std::nullopt};
  // A KMZ carries its icon: one that is not there fails before anything is written.
  if (form.form == KmlForm::Kmz && settings.customIcon) {
    KmzIcon icon = ResolveKmzIcon(settings.iconAddress, settings.outputPath);
    form.iconHref = std::move(icon.href);
    output.packedIcon = std::move(icon.file);
  }
  // Written while it is built, into a file that takes the target's place only once the whole
  // document is there: a failure on the way leaves everything as it was.
  KmlFileWriter writer(settings.outputPath, std::move(output));
  BuildConversionDocument(settings, form, fieldWidth, contentWidth, source,
                          [&](std::string piece) { writer.Append(std::move(piece)); });
  writer.Commit();
  messages.ShowInfoMessage(std::string(kCompletionMessage));
}

}  // namespace merrowin
