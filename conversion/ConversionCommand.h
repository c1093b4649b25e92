#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "conversion/CoordinateCheck.h"
#include "conversion/Messages.h"
#include "source/RecordSource.h"

namespace merrowin {

// The window's texts and flag as typed; the command parses them itself, when it needs them.
struct ConversionSettings {
  std::string fieldWidth = "100";
  std::string contentWidth = "100";
  std::string fieldCount = "0";
  bool customIcon = false;
  std::string iconAddress;
  std::string workbookPath;
  std::string outputPath;
  bool skipInvalid = false;  // leave out the records whose coordinates have a problem
};

// What a conversion came to.
struct ConversionOutcome {
  // The records whose coordinates have a problem, in record order; written unless skipped.
  std::vector<RecordProblem> coordinateProblems;
};

// The document of every record from the first on, handed to `append` in pieces of whole
// placemarks; the widths are already parsed, the field count is parsed per record. Returns the
// records whose coordinates have a problem. Leaves the last record current; failures propagate
// as Failure.
std::vector<RecordProblem> BuildConversionDocument(const ConversionSettings& settings,
                                                   std::int32_t fieldWidth,
                                                   std::int32_t contentWidth, RecordSource& source,
                                                   const std::function<void(std::string)>& append);

// One whole conversion: every record of `source` becomes a placemark, the document is written
// to the output path and the completion message shown. Empty paths get the information
// message instead; failures propagate as Failure.
ConversionOutcome RunConversion(const ConversionSettings& settings, RecordSource& source,
                                MessageSink& messages);

}  // namespace merrowin
