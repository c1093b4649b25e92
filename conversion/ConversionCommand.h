#pragma once

#include <string>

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
};

// One whole conversion: every record of `source` becomes a placemark, the document is written
// to the output path and the completion message shown. Empty paths get the information
// message instead; failures propagate as Failure.
void RunConversion(const ConversionSettings& settings, RecordSource& source,
                   MessageSink& messages);

}  // namespace merrowin
