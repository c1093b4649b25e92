#pragma once

#include "conversion/ConversionCommand.h"
#include "conversion/Place.h"
#include "source/RecordSource.h"

namespace merrowin {

// Reads the source's current record, record `record` counted from 0, into `place` as every
// document form does: with the description `options` asks for, its point moved onto WGS-84,
// its problem noted in `problems`. Returns whether the record is written: one with a problem
// is left out when `options` skips them.
bool ReadDocumentRecord(Place& place, const RecordSource& source, int record,
                        const ConversionOptions& options, DocumentProblems& problems);

}  // namespace merrowin
