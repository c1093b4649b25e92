#include "conversion/ConversionCommand.h"

#include <filesystem>
#include <new>

#include "conversion/DocumentRecord.h"
#include "conversion/KmlBuilder.h"
#include "conversion/KmlWriter.h"
#include "conversion/KmzIcon.h"
#include "conversion/Messages.h"
#include "conversion/OutputEstimate.h"
#include "conversion/OutputForms.h"
#include "conversion/PlacemarkChunks.h"
#include "conversion/StandardDocument.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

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

DocumentPlan PlanConversion(const ConversionOptions& options, RecordSource& source) {
  const bool columns = options.folderColumn || options.colorColumn || options.iconColumn;
  if (!options.fields && !columns) return {};
  source.MoveFirst();
  // Read only when there is a record to describe, as the placemarks read it.
  const std::int32_t fieldCount =
      !options.fields || source.RecordCount() == 0 ? 0
      : options.fieldCount                          ? options.fieldCount->Value()
                                                    : source.FieldCount();
  return PlanDocument(source, options.fields, fieldCount,
                      {options.folderColumn, options.colorColumn, options.iconColumn});
}

DocumentProblems BuildConversionDocument(const ConversionOptions& options, RecordSource& source,
                                         const std::function<void(std::string)>& append,
                                         Progress* progress, const DocumentPlan* plan) {
  if (FormOf(options) != KmlForm::Classic) {
    if (plan) return BuildStandardDocument(options, *plan, source, append, progress);
    return BuildStandardDocument(options, PlanConversion(options, source), source, append,
                                 progress);
  }
  const bool customIcon = options.iconAddress.has_value();
  const std::string iconAddress = options.iconAddress.value_or("");
  source.MoveFirst();
  const int recordCount = source.RecordCount();
  ProgressCounter counter(progress, static_cast<std::uint64_t>(recordCount), kProgressRecords);
  DocumentRecords records(source, options);
  PlacemarkChunks<RecordToBuild> chunks(append, [&](RecordToBuild& item, std::string& out) {
    if (!records.Read(item)) return;
    const std::string table = BuildDescriptionTable(item.place, options.fieldWidth,
                                                    options.contentWidth, TextEscaping::Xml);
    out += BuildPlacemark(item.place, table, customIcon, iconAddress);
  });
  chunks.Text() = DocumentOpening();
  for (int record = 0; record < recordCount; ++record) {
    counter.At(static_cast<std::uint64_t>(record));
    records.Follow(record);
    chunks.Add().record = record;
    chunks.RecordDone();
  }
  chunks.Text() += DocumentClosing();
  chunks.Finish();
  return records.TakeProblems();
}

ConversionOutcome RunConversion(ConversionOptions options, RecordSource& source,
                                Progress* progress) {
  if (PathsMissing(options)) return {ConversionOutcome::Status::PathsMissing};
  options.form = FormOf(options);
  std::vector<PackedFile> packed;
  // A KMZ carries its icon: one that is not there fails before anything is written.
  if (options.form == KmlForm::Kmz && options.iconAddress) {
    KmzIcon icon = ResolveKmzIcon(*options.iconAddress, options.outputPath);
    options.iconAddress = std::move(icon.href);
    if (icon.file) packed.push_back(std::move(*icon.file));
  }
  // A document that cannot fit fails at once: not once it has filled the disk, nor after the
  // standard document's plan has read every record.
  RequireRoomForOutput(options, source);
  ConversionOutcome outcome;
  DocumentPlan plan;
  try {
    if (options.form != KmlForm::Classic) plan = PlanConversion(options, source);
  } catch (const std::bad_alloc&) {
    throw Failure(FailureKind::NotEnoughMemory, {options.workbookPath});
  }
  // The icon column's files travel in the KMZ too; a missing one costs its records their icon
  // only.
  if (options.form == KmlForm::Kmz) {
    plan.iconHrefs =
        PackColumnIcons(plan.iconTexts, options.outputPath, packed, outcome.missingIcons);
  }
  const EncodingStageFactory stage = StageOf(*options.form, std::move(packed));
  outcome.problemRecords = options.skipInvalid ? ConversionOutcome::ProblemRecords::LeftOut
                           : options.form == KmlForm::Classic
                               ? ConversionOutcome::ProblemRecords::WrittenAsTyped
                               : ConversionOutcome::ProblemRecords::WrittenWithoutPoint;
  try {
    // Written while it is built, into a file that takes the target's place only once the
    // whole document is there: a failure on the way leaves everything as it was. The target
    // is opened with the first piece: a record that fails does so before, and a target that
    // cannot be created fails before any more is built.
    std::optional<KmlFileWriter> writer;
    DocumentProblems problems = BuildConversionDocument(
        options, source,
        [&](std::string piece) {
          if (!writer) writer.emplace(options.outputPath, source.OpenedFile(), stage);
          writer->Append(std::move(piece));
        },
        progress, &plan);
    writer->Commit();
    outcome.coordinateProblems = std::move(problems.coordinates);
    outcome.timeProblems = std::move(problems.times);
    outcome.datumShifts = problems.datumShifts;
  } catch (const std::bad_alloc&) {
    throw Failure(FailureKind::NotEnoughMemory, {options.workbookPath});
  }
  return outcome;
}

}  // namespace merrowin
