#pragma once

#include <QString>
#include <exception>
#include <string>
#include <utility>

#include "source/Failure.h"

class QMessageBox;
class QWidget;

namespace merrowin::ui {

// The caption of the information messages and the error box, and the taskbar name.
inline constexpr char kApplicationTitle[] = "Merrowin";

// Shows `text` unchanged in a modal dialog without icon and with one "OK" button that Enter
// and Esc both press.
void ShowInfoMessage(const QString& text);

// Shows `text` unchanged in a modal warning box captioned with the application title, with one
// "OK" button that Enter and Esc both press.
void ShowWarningMessage(const QString& text);

// The one place a failure escaping an event handler ends: releases a mouse grab and shows the
// message, with the full-stop rule, in the error box.
void ReportFailure(const std::string& message);

// Runs a message box of the window: plain text, room for its caption, through ExecModal.
int ExecMessageBox(QMessageBox& box);

// Asks "Delete record?" in a dialog captioned "Confirm"; true unless Cancel is chosen.
bool ConfirmDeleteRecord();

// Runs an event handler; a failure it throws goes to ReportFailure and ends only the handler.
template <class Handler>
void CatchFailures(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
  }
}

}  // namespace merrowin::ui
