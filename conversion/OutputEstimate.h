#pragma once

#include <cstdint>
#include <string>

#include "conversion/ConversionCommand.h"

namespace merrowin {

// About how many bytes the file of a conversion takes, judged before anything is built: the
// markup of one placemark in the form asked for, times the records, plus the field names and
// the sizes the source gives of its texts. Coordinates and escapes are not counted, so the
// guess errs low. A sheet without records, or a field count typed as no integer, counts the
// document's frame alone.
std::uint64_t EstimateOutputBytes(const ConversionOptions& options, const RecordSource& source);

// Fails when the estimate is beyond the free space of the file system the output goes to:
// `Cannot create file "%s". The KML would need about 15.6 GB; 9.8 GB are free on %s.`, the
// path made absolute and the file system named by where it is mounted. An output that is
// no regular file (a pipe, a device) or whose file system cannot be asked is not checked.
void RequireRoomForOutput(const ConversionOptions& options, const RecordSource& source);

// A size as people read one: "15.6 GB", "512 bytes"; powers of 1000, one decimal.
std::string ByteSizeText(std::uint64_t bytes);

}  // namespace merrowin
