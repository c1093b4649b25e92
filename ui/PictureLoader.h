#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <vector>

namespace merrowin::ui {

// One picture format the loader knows: lower-case extension and description.
struct PictureFormat {
  QString extension;
  QString description;
};

// The formats in the order they were registered; PNG came last.
const std::vector<PictureFormat>& PictureFormats();

// The picture dialog's filters: "All (…)" first, then one entry per format, newest first.
QStringList PictureDialogFilters();

// The text after the last "." of the file name itself (a dot in a folder name not counting).
QString PictureExtension(const QString& path);

// The part of a path after its last "/": the name the KML refers to the icon by.
QString FileNamePart(const QString& path);

// Loads the picture at `path` in the format its extension names. Fails with "Unknown picture
// file extension (.%s)", "Cannot open file \"%s\". %s" or the format's own invalid-image text.
QPixmap LoadPicture(const QString& path);

}  // namespace merrowin::ui
