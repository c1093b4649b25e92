#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "conversion/KmlForm.h"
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
  std::optional<KmlForm> form;  // none: taken from the output path's extension
};

// The document's form as RunConversion settles it before building.
struct DocumentForm {
  KmlForm form = KmlForm::Classic;
  std::string iconHref;  // the standard forms' shared style; the classic one reads the address
};

// The document of every record from the first on, handed to `append` in pieces of whole
// placemarks; the widths are already parsed, the field count is parsed per record. Leaves the
// last record current; failures propagate as Failure.
void BuildConversionDocument(const ConversionSettings& settings, const DocumentForm& form,
                             std::int32_t fieldWidth, std::int32_t contentWidth,
                             RecordSource& source, const std::function<void(std::string)>& append);

// One whole conversion: every record of `source` becomes a placemark, the document is written
// to the output path in its form and the completion message shown. Empty paths get the
// information message instead; failures propagate as Failure.
void RunConversion(const ConversionSettings& settings, RecordSource& source, MessageSink& messages);

}  // namespace merrowin
