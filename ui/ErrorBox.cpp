#include "ui/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "conversion/Messages.h"
#include "ui/Modal.h"

namespace merrowin::ui {

namespace {

void ShowMessage(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text);
  // A text of our own, so the button keeps its English word whatever Qt's translation says.
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.setTextFormat(Qt::PlainText);
  ExecModal(box);
}

}  // namespace

void ShowInfoMessage(const QString& text) { ShowMessage(QMessageBox::NoIcon, text); }

void ShowWarningMessage(const QString& text) { ShowMessage(QMessageBox::Warning, text); }

void ReportFailure(const std::string& message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    grabber->releaseMouse();
  }
  QWidget* previousFocus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                  QString::fromStdString(FailureDisplayText(message)), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  ExecModal(box);
  if (previousFocus != nullptr) {
    previousFocus->setFocus(Qt::OtherFocusReason);
  }
}

bool ConfirmDeleteRecord() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                  QStringLiteral("Delete record?"), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  ExecModal(box);
  return box.clickedButton() != cancel;
}

}  // namespace merrowin::ui
