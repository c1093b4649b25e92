#pragma once

#include <functional>

class QDialog;

namespace merrowin::ui {

// Runs every modal dialog of the window (file dialogs, message boxes) and returns its result;
// afterwards no popup of the dialog is left and the focus is back where it was. The one seam
// through which tests answer dialogs instead of a user.
int ExecModal(QDialog& dialog);

// Replaces how ExecModal runs a dialog; an empty function restores QDialog::exec.
void SetModalHandler(std::function<int(QDialog&)> handler);

}  // namespace merrowin::ui
