#include "conversion/ConversionCommand.h"

#include <new>

#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"
#include "conversion/Messages.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

// Placemarks go to the writer in pieces of about this size: large enough to keep the hand-over
// cheap, small enough that the document is never held whole.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

bool PathsMissing(const ConversionOptions& options) {
  // Only the empty text counts: a text of blanks is a path.
  return options.workbookPath.empty() || options.outputPath.empty();
}

}  // namespace

std::string_view OutcomeMessage(const ConversionOutcome& outcome) {
  switch (outcome.status) {
    case ConversionOutcome::Status::Converted:
      return kCompletionMessage;
    case ConversionOutcome::Status::PathsMissing:
      return kEmptyPathsMessage;
  }
  return {};
}

ConversionOptions ReadConversionOptions(const ConversionSettings& settings) {
  ConversionOptions options;
  options.fieldWidth = ParseIntegerText(settings.fieldWidth);
  options.contentWidth = ParseIntegerText(settings.contentWidth);
  options.fieldCount = DeferredInteger(settings.fieldCount);
  if (settings.customIcon) options.iconAddress = settings.iconAddress;
  options.workbookPath = settings.workbookPath;
  options.outputPath = settings.outputPath;
  options.skipInvalid = settings.skipInvalid;
  return options;
}

std::vector<RecordProblem> BuildConversionDocument(const ConversionOptions& options,
                                                   RecordSource& source,
                                                   const std::function<void(std::string)>& append) {
  std::vector<RecordProblem> problems;
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  std::string piece(DocumentOpening());
  for (int record = 0; record < recordCount; ++record) {
    const std::string table = BuildDescriptionTable(source, options.fieldCount.Value(),
                                                    options.fieldWidth, options.contentWidth);
    // Checked after the table, so a field count beyond the fields still fails first.
    std::optional<RecordProblem> problem = CheckCurrentRecord(source, record);
    const bool skipped = problem && options.skipInvalid;
    if (problem) problems.push_back(std::move(*problem));
    if (!skipped) {
      piece += BuildPlacemark(source, table, options.iconAddress.has_value(),
                              options.iconAddress.value_or(""));
    }
    // Every record reads the same fields with the same count, so a record that fails fails
    // at the first: handing it on alone lets the target be opened before more is built.
    if (record == 0 || piece.size() >= kPieceBytes) {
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

ConversionOutcome RunConversion(const ConversionSettings& settings, RecordSource& source) {
  // The widths are read before the paths are tested: a bad width is reported first.
  const ConversionOptions options = ReadConversionOptions(settings);
  if (PathsMissing(options)) return {ConversionOutcome::Status::PathsMissing};
  ConversionOutcome outcome;
  try {
    // Written while it is built, into a file that takes the target's place only once the
    // whole document is there: a failure on the way leaves everything as it was. The target
    // is opened with the first piece: a record that fails does so before, and a target that
    // cannot be created fails before any more is built.
    std::optional<KmlFileWriter> writer;
    outcome.coordinateProblems = BuildConversionDocument(options, source, [&](std::string piece) {
      if (!writer) writer.emplace(options.outputPath, source.OpenedFile());
      writer->Append(std::move(piece));
    });
    writer->Commit();
  } catch (const std::bad_alloc&) {
    throw Failure(NotEnoughMemoryMessage(options.workbookPath));
  }
  return outcome;
}

}  // namespace merrowin
