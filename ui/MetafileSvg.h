#pragma once

#include <QByteArray>

namespace merrowin::ui {

// An Enhanced Metafile rendered as SVG text; empty when the bytes are no metafile it can read.
QByteArray EnhancedMetafileToSvg(const QByteArray& emf);

// A Windows Metafile (placeable or not) rendered as SVG text; empty when unreadable.
QByteArray WindowsMetafileToSvg(const QByteArray& wmf);

}  // namespace merrowin::ui
