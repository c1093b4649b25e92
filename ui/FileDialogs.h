#pragma once

#include <QString>
#include <optional>

#include "conversion/KmlForm.h"

class QFileDialog;
class QWidget;

namespace merrowin::ui {

// The workbook dialog: all spreadsheet formats preselected, then one filter per format; default
// suffix xls, the file need not exist.
QFileDialog* MakeOpenDialog(QWidget* parent);

// The output dialog: "KML 文件(*.kml)" (the classic form, preselected), "KML 文件，UTF-8
// 标准格式(*.kml)" (standard) and "KMZ 文件(*.kmz)"; the default suffix follows the entry, no
// question before overwriting.
QFileDialog* MakeSaveDialog(QWidget* parent);

// The form of the output dialog's chosen entry.
KmlForm SaveDialogForm(const QFileDialog& dialog);

// Chooses the output dialog's entry of `form`, as the user would.
void SelectSaveDialogForm(QFileDialog& dialog, KmlForm form);

// The icon dialog: the picture loader's filters, "All" preselected, with a preview pane.
QFileDialog* MakePictureDialog(QWidget* parent);

// Shows the dialog with the file it returned last time; the first time, in `firstFolder` when
// given, else in the folder last used in it (remembered between runs). On OK returns the chosen
// path and makes its folder the process's current folder, as the classic dialogs did.
std::optional<QString> ExecuteFileDialog(QFileDialog& dialog, const QString& firstFolder = {});

}  // namespace merrowin::ui
