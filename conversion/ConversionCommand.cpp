#include "conversion/ConversionCommand.h"

#include <filesystem>
#include <new>

#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"
#include "conversion/KmzIcon.h"
#include "conversion/Messages.h"
#include "conversion/OutputEstimate.h"
#include "conversion/OutputForms.h"
#include "conversion/StandardKml.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

// Placemarks go to the writer in pieces of about this size: large enough to keep the hand-over
// cheap, small enough that the document is never held whole.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

KmlForm FormOf(const ConversionOptions& options) {
  return options.form.value_or(FormOfFileName(options.outputPath));
}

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

ConversionOutcome BuildConversionDocument(const ConversionOptions& options, RecordSource& source,
                                          const std::function<void(std::string)>& append,
                                          Progress* progress) {
  ConversionOutcome outcome;
  const bool classic = FormOf(options) == KmlForm::Classic;
  const bool customIcon = options.iconAddress.has_value();
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  ProgressCounter counter(progress, static_cast<std::uint64_t>(recordCount), kProgressRecords);
  std::string piece;
  if (classic) {
    piece = DocumentOpening();
  } else {
    piece = StandardDocumentOpening(
        std::filesystem::path(options.workbookPath).filename().string(), source.SheetName(),
        customIcon ? std::optional<std::string_view>(*options.iconAddress) : std::nullopt);
  }
  Place place;  // one for all records, so its storage is reused
  for (int record = 0; record < recordCount; ++record) {
    counter.At(static_cast<std::uint64_t>(record));
    // Asked for at every record, so a bad count fails at the first and never without one.
    const std::int32_t fieldCount =
        options.fieldCount ? options.fieldCount->Value() : source.FieldCount();
    ReadPlaceInto(place, source, record, fieldCount, options.columns);
    ConvertToWgs84(place, options.datum, &outcome.datumShifts);
    std::optional<RecordProblem> problem = ProblemOf(place);
    const bool skipped = problem && options.skipInvalid;
    if (problem) outcome.coordinateProblems.push_back(std::move(*problem));
    if (!skipped) {
      const std::string table =
          BuildDescriptionTable(place, options.fieldWidth, options.contentWidth,
                                classic ? TextEscaping::Xml : TextEscaping::Html);
      piece += classic ? BuildPlacemark(place, table, customIcon, options.iconAddress.value_or(""))
                       : BuildStandardPlacemark(place, table, customIcon);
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
  piece += classic ? DocumentClosing() : StandardDocumentClosing();
  append(std::move(piece));
  return outcome;
}

ConversionOutcome RunConversion(ConversionOptions options, RecordSource& source,
                                Progress* progress) {
  if (PathsMissing(options)) return {ConversionOutcome::Status::PathsMissing};
  options.form = FormOf(options);
  std::optional<PackedFile> packedIcon;
  // A KMZ carries its icon: one that is not there fails before anything is written.
  if (options.form == KmlForm::Kmz && options.iconAddress) {
    KmzIcon icon = ResolveKmzIcon(*options.iconAddress, options.outputPath);
    options.iconAddress = std::move(icon.href);
    packedIcon = std::move(icon.file);
  }
  const EncodingStageFactory stage = StageOf(*options.form, std::move(packedIcon));
  ConversionOutcome outcome;
  try {
    // Written while it is built, into a file that takes the target's place only once the
    // whole document is there: a failure on the way leaves everything as it was. The target
    // is opened with the first piece: a record that fails does so before, and a target that
    // cannot be created fails before any more is built.
    std::optional<KmlFileWriter> writer;
    outcome = BuildConversionDocument(
        options, source,
        [&](std::string piece) {
          if (!writer) {
            // A document that cannot fit fails at once, not once it has filled the disk.
            RequireRoomForOutput(options, source);
            writer.emplace(options.outputPath, source.OpenedFile(), stage);
          }
          writer->Append(std::move(piece));
        },
        progress);
    writer->Commit();
  } catch (const std::bad_alloc&) {
    throw Failure(NotEnoughMemoryMessage(options.workbookPath));
  }
  return outcome;
}

}  // namespace merrowin
