#include "conversion/ConversionCommand.h"

#include "conversion/IntegerText.h"
#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"

namespace merrowin {
namespace {

// Placemarks go to the writer in pieces of about this size: large enough to keep the hand-over
// cheap, small enough that the document is never held whole.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

}  // namespace

std::vector<RecordProblem> BuildConversionDocument(const ConversionSettings& settings,
                                                   std::int32_t fieldWidth,
                                                   std::int32_t contentWidth, RecordSource& source,
                                                   const std::function<void(std::string)>& append) {
  std::vector<RecordProblem> problems;
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  std::string piece(DocumentOpening());
  for (int record = 0; record < recordCount; ++record) {
    // The field count is read per record, so a bad one is never seen without records.
    const std::int32_t fieldCount = ParseIntegerText(settings.fieldCount);
    const std::string table = BuildDescriptionTable(source, fieldCount, fieldWidth, contentWidth);
    // Checked after the table, so a field count beyond the fields still fails first.
    std::optional<RecordProblem> problem = CheckCurrentRecord(source, record);
    const bool skipped = problem && settings.skipInvalid;
    if (problem) problems.push_back(std::move(*problem));
    if (!skipped) {
      piece += settings.customIcon ? BuildPlacemark(source, table, true, settings.iconAddress)
                                   : BuildPlacemark(source, table, false, {});
    }
    if (piece.size() >= kPieceBytes) {
      append(std::move(piece));
      piece.clear();
      piece.reserve(kPieceBytes + kPieceBytes / 4);
    }
    source.MoveNext();
  }
  piece += DocumentClosing();
  append(std::move(piece));
  return problems;
}

ConversionOutcome RunConversion(const ConversionSettings& settings, RecordSource& source,
                                MessageSink& messages) {
  // The widths are read before the paths are tested: a bad width is reported first.
  const std::int32_t fieldWidth = ParseIntegerText(settings.fieldWidth);
  const std::int32_t contentWidth = ParseIntegerText(settings.contentWidth);
  if (settings.workbookPath.empty() || settings.outputPath.empty()) {
    messages.ShowInfoMessage(std::string(kEmptyPathsMessage));
    return {};
  }
  // Written while it is built, into a file that takes the target's place only once the whole
  // document is there: a failure on the way leaves everything as it was.
  KmlFileWriter writer(settings.outputPath);
  ConversionOutcome outcome;
  outcome.coordinateProblems =
      BuildConversionDocument(settings, fieldWidth, contentWidth, source,
                              [&](std::string piece) { writer.Append(std::move(piece)); });
  writer.Commit();
  messages.ShowInfoMessage(std::string(kCompletionMessage));
  return outcome;
}

}  // namespace merrowin
