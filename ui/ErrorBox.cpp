#include "ui/ErrorBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "ui/FailureText.h"
#include "ui/Modal.h"

namespace merrowin::ui {
namespace {

// Window managers draw the caption in a bold face between the window's icon and its buttons;
// a box only as wide as a short text cuts its caption ("Me…in"). The caption gets room beside
// four squares (icon and three buttons) as high as a title bar, about twice the text's height.
void MakeRoomForCaption(QMessageBox& box) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * 2 * metrics.height();
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // Beside the buttons' row, so the box gets no taller.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount() - 1, 0, 1, grid->columnCount());
  }
}

}  // namespace

int ExecMessageBox(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  MakeRoomForCaption(box);
  return ExecModal(box);
}

namespace {

void ShowMessage(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text);
  // A text of our own, so the button reads the same as the error box's in every language.
  QPushButton* ok =
      box.addButton(QCoreApplication::translate("Messages", "OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  ExecMessageBox(box);
}

}  // namespace

void ShowInfoMessage(const QString& text) { ShowMessage(QMessageBox::NoIcon, text); }

void ShowWarningMessage(const QString& text) { ShowMessage(QMessageBox::Warning, text); }

void ReportFailure(const std::exception& failure) {
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    grabber->releaseMouse();
  }
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                  FailureText(failure), QMessageBox::Ok, QApplication::activeWindow());
  ExecMessageBox(box);
}

bool ConfirmDeleteRecord() {
  return AskOkOrCancel(QCoreApplication::translate("Messages", "Confirm"),
                       QCoreApplication::translate("Messages", "Delete record?"));
}

bool AskOkOrCancel(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* ok =
      box.addButton(QCoreApplication::translate("Messages", "OK"), QMessageBox::AcceptRole);
  QPushButton* cancel =
      box.addButton(QCoreApplication::translate("Messages", "Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  ExecMessageBox(box);
  return box.clickedButton() != cancel;
}

}  // namespace merrowin::ui
