/*
 * Checks the two ways a KmlForm is chosen: from an output file's extension, where letter case is
 * ignored and anything but .kmz means Classic, and from a form's name, which must match exactly.
 */
#include <gtest/gtest.h>

#include "conversion/KmlForm.h"

namespace merrowin {
namespace {

TEST(KmlForm, FileNameChoosesKmzOnlyByItsExtension) {
  struct Row {
    const char* path;
    KmlForm form;
  };
  // Only the last extension counts, so out.kmz.kml is Classic. A bare .kmz counts as an extension,
  // while kmz without a dot does not.
  const Row rows[] = {
      {"out.kmz", KmlForm::Kmz},
      {"/a/b/OUT.KMZ", KmlForm::Kmz},
      {"x.KmZ", KmlForm::Kmz},
      {".kmz", KmlForm::Kmz},
      {"out.kml", KmlForm::Classic},
      {"kmz", KmlForm::Classic},
      {"out.kmz.kml", KmlForm::Classic},
      {"out.kmzx", KmlForm::Classic},
      {"", KmlForm::Classic},
      {"/dev/stdout", KmlForm::Classic},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(FormOfFileName(row.path), row.form);
  }
}

TEST(KmlForm, Names) {
  EXPECT_EQ(KmlFormNamed("classic"), KmlForm::Classic);
  EXPECT_EQ(KmlFormNamed("standard"), KmlForm::Standard);
  EXPECT_EQ(KmlFormNamed("kmz"), KmlForm::Kmz);
  // A near miss gives no form at all instead of falling back to Classic.
  for (const char* name : {"", "KMZ", "Standard", "kml", "classic "}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(KmlFormNamed(name), std::nullopt);
  }
}

}  // namespace
}  // namespace merrowin
