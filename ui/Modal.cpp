#include "ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <utility>

namespace merrowin::ui {
namespace {

std::function<int(QDialog&)>& Handler() {
  static std::function<int(QDialog&)> handler;
  return handler;
}

// A completion list that a dialog's name box opened can outlive the dialog when Enter closes it
// while the list shows; every key and the first click would go to the list then.
void CloseLeftoverPopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->hide();
  }
}

// Gives the focus back to the control that had it, with the focus events a user's move brings,
// so the exit handlers run when the user leaves it afterwards.
void RestoreFocus(QWidget* previous) {
  if (previous == nullptr || !previous->isVisible() || !previous->isEnabled()) {
    return;
  }
  previous->activateWindow();
  previous->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

int ExecModal(QDialog& dialog) {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  const int result = Handler() ? Handler()(dialog) : dialog.exec();
  CloseLeftoverPopups();
  RestoreFocus(focus);
  return result;
}

void SetModalHandler(std::function<int(QDialog&)> handler) { Handler() = std::move(handler); }

}  // namespace merrowin::ui
