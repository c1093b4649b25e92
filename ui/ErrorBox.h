#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

#include "source/Failure.h"
#include "source/Progress.h"

class QMessageBox;
class QWidget;

namespace merrowin::ui {

// The caption of the information messages and the error box, and the taskbar name.
inline constexpr char kApplicationTitle[] = "Merrowin";

// Every message box of the window is shown through here: plain text, room for its whole
// caption, run through the modal seam. Returns the box's result.
int ExecMessageBox(QMessageBox& box);

// Shows `text` unchanged in a modal dialog without icon and with one "OK" button that Enter
// and Esc both press.
void ShowInfoMessage(const QString& text);

// Shows `text` unchanged in a modal warning box captioned with the application title, with one
// "OK" button that Enter and Esc both press.
void ShowWarningMessage(const QString& text);

// The one place a failure escaping an event handler ends: releases a mouse grab and shows the
// failure in the error box (FailureText: the core's text with the full-stop rule, or the user's
// language when the window is translated).
void ReportFailure(const std::exception& failure);

// Asks "Delete record?" in a dialog captioned "Confirm"; true unless Cancel is chosen.
bool ConfirmDeleteRecord();

// Asks `text` in a dialog captioned `title` with "OK", the default, and "Cancel", which Esc
// presses too; true unless Cancel is chosen.
bool AskOkOrCancel(const QString& title, const QString& text);

// Runs an event handler; a failure it throws goes to ReportFailure and ends only the handler,
// work the user cancelled ends it silently.
template <class Handler>
void CatchFailures(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const ProgressCancelled&) {
    // The user stopped the work; there is nothing to tell.
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

}  // namespace merrowin::ui
