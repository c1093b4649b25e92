#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/DocumentPlan.h"
#include "conversion/IntegerText.h"
#include "conversion/KmlForm.h"
#include "conversion/Place.h"
#include "conversion/PlaceDatum.h"
#include "conversion/TimeText.h"
#include "source/Progress.h"
#include "source/RecordSource.h"

namespace merrowin {

// What a conversion is asked for, as each face reads it from its own controls or arguments.
struct ConversionOptions {
  std::int32_t fieldWidth = 100;
  std::int32_t contentWidth = 100;
  // The description's field count: none for all of the source's fields. A count typed as no
  // integer fails only where the first record needs it, so it is never reported for a sheet
  // without records.
  std::optional<DeferredInteger> fieldCount;
  // Present: custom-icon placemarks pointing at it. In a KMZ, RunConversion makes a local icon
  // point at the entry it is packed as.
  std::optional<std::string> iconAddress;
  std::string workbookPath;
  std::string outputPath;
  std::optional<KmlForm> form;  // none: taken from the output path's extension
  bool skipInvalid = false;  // leave out the records whose coordinates have a problem
  PlaceColumns columns;      // where each record's name and coordinates stand
  Datum datum = Datum::Wgs84;  // the datum the sheet's coordinates are given in
  // The standard document and the KMZ only; columns are counted from 0, none when not used.
  bool fields = true;  // the description columns as a Schema, every placemark's as its values
  std::optional<int> folderColumn;   // one Folder per distinct value, in first-seen order
  std::optional<int> colorColumn;    // one colour per distinct value, with a legend
  std::optional<int> iconColumn;     // each record's icon: a web address or a local file
  std::optional<int> timeColumn;     // each record's TimeStamp, or its TimeSpan's begin
  std::optional<int> timeEndColumn;  // each record's TimeSpan's end
  std::string timeZone;  // appended to date-times, as "+08:00" or "Z"; empty for none
};

// The records with cells that could not be written as meant.
struct DocumentProblems {
  std::vector<RecordProblem> coordinates;  // in record order
  std::vector<TimeProblem> times;          // in the order written
  DatumShifts datumShifts;                 // the points moved onto WGS-84
};

// What a conversion came to, for each face to put in its own words.
struct ConversionOutcome {
  enum class Status {
    Converted,     // the file is written
    PathsMissing,  // a path was empty: nothing was read or written
  };
  Status status = Status::Converted;
  // What became of the records whose coordinates have a problem.
  enum class ProblemRecords {
    WrittenAsTyped,       // the classic document: their coordinates as the cells have them
    WrittenWithoutPoint,  // the standard document and the KMZ: name and description only
    LeftOut,              // skipped as asked
  };
  // The records whose coordinates have a problem, in record order.
  std::vector<RecordProblem> coordinateProblems{};
  ProblemRecords problemRecords = ProblemRecords::WrittenAsTyped;
  std::vector<TimeProblem> timeProblems{};  // written without a time
  // The icon column's local files that are not there, by full path, once each; their records
  // keep the default icon.
  std::vector<std::string> missingIcons{};
  // The points moved from the options' datum onto WGS-84; none with WGS-84 itself.
  DatumShifts datumShifts{};
};

// The information message that tells the user the outcome.
std::string_view OutcomeMessage(const ConversionOutcome& outcome);

// The document of every record from the first on, handed to `append` in pieces of whole
// placemarks; the first piece ends with the first record, so whoever opens the target on it
// opens it once the records are known to convert. Returns the records whose coordinates have a
// problem or a time that is no date, and the points moved onto WGS-84. Leaves the last record
// current; failures propagate as Failure. `progress` hears the records done. The standard document follows `plan` when given,
// otherwise the plan PlanConversion makes.
DocumentProblems BuildConversionDocument(const ConversionOptions& options, RecordSource& source,
                                         const std::function<void(std::string)>& append,
                                         Progress* progress = nullptr,
                                         const DocumentPlan* plan = nullptr);

// What the standard document of `options` needs to know of all records before the first:
// nothing, without fields and columns; the form is taken as given.
DocumentPlan PlanConversion(const ConversionOptions& options, RecordSource& source);

// One whole conversion: every record of `source` becomes a placemark and the document is
// written to the output path in its form; with an empty path nothing happens. A KMZ's local
// icon that is not there fails before anything is written. Failures propagate as Failure;
// running out of memory fails with "Not enough memory to convert \"%s\"." `progress` hears
// the records converted.
ConversionOutcome RunConversion(ConversionOptions options, RecordSource& source,
                                Progress* progress = nullptr);

}  // namespace merrowin
