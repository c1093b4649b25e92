#include "conversion/DocumentRecord.h"

#include <algorithm>

#include "conversion/PlaceDatum.h"

namespace merrowin {
namespace {

bool ReadDocumentRecord(Place& place, const RecordSource& source, int record,
                        const ConversionOptions& options, DocumentProblems& problems) {
  // Asked for at every record, so a bad count fails at the first and never without one.
  const std::int32_t fieldCount =
      options.fieldCount ? options.fieldCount->Value() : source.FieldCount();
  ReadPlaceInto(place, source, record, fieldCount, options.columns);
  ConvertToWgs84(place, options.datum, &problems.datumShifts);
  std::optional<RecordProblem> problem = ProblemOf(place);
  if (!problem) return true;
  problems.coordinates.push_back(std::move(*problem));
  return !options.skipInvalid;
}

}  // namespace

DocumentRecords::DocumentRecords(RecordSource& source, const ConversionOptions& options)
    : source_(source), options_(options), views_(source.ReadingView() != nullptr) {}

void DocumentRecords::Follow(int record) {
  if (views_) source_.MoveTo(record);
}

bool DocumentRecords::Read(RecordToBuild& item, const More& more) {
  // Without views the source's one cursor is read under the lock, a record at a time.
  std::unique_lock lock(mutex_, std::defer_lock);
  RecordSource* at = &source_;
  if (views_) {
    if (!item.view) item.view = source_.ReadingView();
    at = item.view.get();
    at->MoveTo(item.record);
  } else {
    lock.lock();
    // Records mostly come one after another; a cursor that can only go forward goes no
    // further than it must.
    if (item.record == cursor_ + 1 && cursor_ >= 0) {
      source_.MoveNext();
    } else {
      source_.MoveTo(item.record);
    }
    cursor_ = item.record;
  }
  DocumentProblems found;
  const bool written = ReadDocumentRecord(item.place, *at, item.record, options_, found);
  if (written && more) more(*at, found);
  if (found.coordinates.empty() && found.times.empty() && found.datumShifts.points == 0) {
    return written;
  }
  if (!lock.owns_lock()) lock.lock();
  Gather(found);
  return written;
}

void DocumentRecords::Gather(DocumentProblems& found) {
  for (RecordProblem& problem : found.coordinates)
    problems_.coordinates.push_back(std::move(problem));
  for (TimeProblem& problem : found.times) problems_.times.push_back(std::move(problem));
  problems_.datumShifts.points += found.datumShifts.points;
  problems_.datumShifts.largestMetres =
      std::max(problems_.datumShifts.largestMetres, found.datumShifts.largestMetres);
}

DocumentProblems DocumentRecords::TakeProblems() {
  std::lock_guard lock(mutex_);
  // Records are read on several threads, and in folder order: the report follows the sheet.
  std::stable_sort(problems_.coordinates.begin(), problems_.coordinates.end(),
                   [](const RecordProblem& a, const RecordProblem& b) { return a.row < b.row; });
  std::stable_sort(problems_.times.begin(), problems_.times.end(),
                   [](const TimeProblem& a, const TimeProblem& b) { return a.row < b.row; });
  return std::move(problems_);
}

}  // namespace merrowin
