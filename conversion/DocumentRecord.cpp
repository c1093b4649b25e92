#include "conversion/DocumentRecord.h"

#include "conversion/PlaceDatum.h"

namespace merrowin {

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

}  // namespace merrowin
