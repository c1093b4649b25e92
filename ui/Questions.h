#pragma once

#include <QString>

namespace merrowin::ui {

// True when the file at `path` is a workbook of a format Merrowin reads, known by its content
// (a damaged, encrypted or sheet1-less workbook is still one).
bool IsSpreadsheetFile(const QString& path);

// Asks before the existing file at `path` is replaced; true to replace it. When that file is a
// spreadsheet the question says so and 取消 is preselected, else 替换 is.
bool ConfirmReplace(const QString& path);

// Asks before the grid's edits are dropped (closing the window, opening another workbook);
// true for 放弃修改, false for 取消, which is preselected.
bool ConfirmDiscardEdits();

// Offers to copy the icon at `icon`, which is not in `folder` (the KML file's), there so the
// KML finds it; true for 复制 (preselected), false for 不复制.
bool OfferIconCopy(const QString& icon, const QString& folder);

}  // namespace merrowin::ui
