#pragma once

#include <vector>
#include <string>

#include "conversion/EncodingStage.h"
#include "conversion/KmlForm.h"

namespace merrowin {

// A file packed into a KMZ beside its document.
struct PackedFile {
  std::string path;       // where it is read from
  std::string entryName;  // its name in the zip's files/ folder
};

// The stage that writes `form`: UTF-16LE behind a byte-order mark for the classic document,
// checked UTF-8 for the standard one, a zip of doc.kml and the `packed` files for the KMZ.
EncodingStageFactory StageOf(KmlForm form, std::vector<PackedFile> packed = {});

}  // namespace merrowin
