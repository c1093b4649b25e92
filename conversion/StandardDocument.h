#pragma once

#include <functional>
#include <string>

#include "conversion/ConversionCommand.h"
#include "conversion/DocumentPlan.h"
#include "source/Progress.h"
#include "source/RecordSource.h"

namespace merrowin {

// The standard document of every record, handed to `append` in pieces of whole placemarks as
// BuildConversionDocument hands them: its shared styles, schema and legend first, then the
// placemarks in `plan`'s folders, each with its fields, look and time.
DocumentProblems BuildStandardDocument(const ConversionOptions& options, const DocumentPlan& plan,
                                       RecordSource& source,
                                       const std::function<void(std::string)>& append,
                                       Progress* progress);

}  // namespace merrowin
