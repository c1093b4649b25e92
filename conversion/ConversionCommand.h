#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/CoordinateCheck.h"
#include "conversion/IntegerText.h"
#include "conversion/KmlForm.h"
#include "source/Progress.h"
#include "source/RecordSource.h"

namespace merrowin {

// The window's texts and flag as typed; RunConversion reads them once into ConversionOptions.
struct ConversionSettings {
  std::string fieldWidth = "100";
  std::string contentWidth = "100";
  std::string fieldCount = "0";
  bool customIcon = false;
  std::string iconAddress;
  std::string workbookPath;
  std::string outputPath;
  std::optional<KmlForm> form;  // none: taken from the output path's extension
  bool skipInvalid = false;  // leave out the records whose coordinates have a problem
};

// The settings as a conversion uses them. The field count's failure waits for the first
// record, so a bad one is never reported for a sheet without records.
struct ConversionOptions {
  std::int32_t fieldWidth = 100;
  std::int32_t contentWidth = 100;
  DeferredInteger fieldCount{"0"};
  std::optional<std::string> iconAddress;  // present: custom-icon placemarks
  std::string workbookPath;
  std::string outputPath;
  KmlForm form = KmlForm::Classic;
  // What the standard forms' shared style points at: the icon address, or in a KMZ the entry
  // its local icon is packed as (RunConversion settles that before building).
  std::string iconHref;
  bool skipInvalid = false;  // leave out the records whose coordinates have a problem
};

// What a conversion came to, for each face to put in its own words.
struct ConversionOutcome {
  enum class Status {
    Converted,     // the file is written
    PathsMissing,  // a path was empty: nothing was read or written
  };
  Status status = Status::Converted;
  // The records whose coordinates have a problem, in record order; written unless skipped.
  std::vector<RecordProblem> coordinateProblems{};
};

// The information message that tells the user the outcome.
std::string_view OutcomeMessage(const ConversionOutcome& outcome);

// Reads the settings, the field width first, then the content width: fails with the integer
// error of the first that is no integer. The field count is read but not yet judged; the form
// is the one asked for, or else the output path's.
ConversionOptions ReadConversionOptions(const ConversionSettings& settings);

// The document of every record from the first on, handed to `append` in pieces of whole
// placemarks; the first piece ends with the first record, so whoever opens the target on it
// opens it once the records are known to convert. Returns the records whose coordinates have a
// problem. Leaves the last record current; failures propagate as Failure. `progress` hears the
// records done.
std::vector<RecordProblem> BuildConversionDocument(const ConversionOptions& options,
                                                   RecordSource& source,
                                                   const std::function<void(std::string)>& append,
                                                   Progress* progress = nullptr);

// One whole conversion: every record of `source` becomes a placemark and the document is
// written to the output path in its form; with an empty path nothing happens. A KMZ's local
// icon that is not there fails before anything is written. Failures propagate as Failure;
// running out of memory fails with "Not enough memory to convert \"%s\"." `progress` hears
// the records converted.
ConversionOutcome RunConversion(const ConversionSettings& settings, RecordSource& source,
                                Progress* progress = nullptr);

}  // namespace merrowin
