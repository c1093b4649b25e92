#pragma once

#include <cstdint>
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

// The document text of every record from the first on, as the conversion writes it; the
// widths are already parsed, the field count is parsed per record. Leaves the last record
// current; failures propagate as Failure.
std::string BuildConversionDocument(const ConversionSettings& settings, std::int32_t fieldWidth,
                                    std::int32_t contentWidth, RecordSource& source);

// One whole conversion: every record of `source` becomes a placemark, the document is written
// to the output path and the completion message shown. Empty paths get the information
// message instead; failures propagate as Failure.
void RunConversion(const ConversionSettings& settings, RecordSource& source,
                   MessageSink& messages);

}  // namespace merrowin
