/*
 * Each dialog reaches Answer through the modal handler, which records it and then picks a reply. A
 * queued driver comes first, whatever the kind of dialog; otherwise a file dialog takes the next
 * queued path and a message box the next queued button. Each queue is used up from the front, so
 * tests must queue answers before the action that opens the dialog.
 */
#include "DialogScript.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "ui/Modal.h"

DialogScript::DialogScript() {
  // QSettings reads this path when an object is constructed, so the script has to exist before the
  // window under test.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
  merrowin::ui::SetModalHandler([this](QDialog& dialog) { return Answer(dialog); });
}

DialogScript::~DialogScript() { merrowin::ui::SetModalHandler({}); }

QStringList DialogScript::MessageTexts() const {
  QStringList texts;
  for (const ShownMessage& message : messages_) {
    texts << message.text;
  }
  return texts;
}

int DialogScript::RunDriven(QDialog& dialog) {
  // Taken off the queue before the dialog runs, so a second dialog opened by the driver gets the
  // next entry.
  std::function<void(QDialog&)> drive = std::move(drivers_.front());
  drivers_.pop_front();
  // The timer fires only once exec below turns the event loop; with the dialog as context it is
  // dropped if the dialog goes first.
  QTimer::singleShot(0, &dialog, [&dialog, drive] {
    drive(dialog);
    if (dialog.isVisible()) {
      dialog.reject();
    }
  });
  return dialog.exec();
}

int DialogScript::Answer(QDialog& dialog) {
  auto* files = qobject_cast<QFileDialog*>(&dialog);
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  if (files != nullptr) {
    ++fileDialogs_;
  }
  if (box != nullptr) {
    messages_.push_back({box->windowTitle(), box->text(), box->icon(), {}});
    for (QAbstractButton* button : box->buttons()) {
      messages_.back().buttons << button->text();
    }
  }
  if (!drivers_.empty()) {
    return RunDriven(dialog);
  }
  if (files != nullptr) {
    return ChooseQueuedFile(*files);
  }
  return box != nullptr ? PressQueuedButton(*box) : QDialog::Rejected;
}

int DialogScript::ChooseQueuedFile(QFileDialog& dialog) {
  if (files_.empty()) {
    return QDialog::Rejected;
  }
  const auto [path, nameFilter] = files_.front();
  files_.pop_front();
  if (!nameFilter.isEmpty()) {
    dialog.selectNameFilter(nameFilter);
    emit dialog.filterSelected(nameFilter);  // as choosing it in the dialog's list does
  }
  dialog.selectFile(path);
  return QDialog::Accepted;
}

int DialogScript::PressQueuedButton(QMessageBox& box) {
  if (whenShown_) {
    whenShown_();
  }
  QAbstractButton* chosen = nullptr;
  if (!presses_.empty()) {
    for (QAbstractButton* button : box.buttons()) {
      if (button->text() == presses_.front()) {
        chosen = button;
      }
    }
    // Used up even when no button matched, in which case the default button is clicked, or the
    // first one if there is no default.
    presses_.pop_front();
  }
  if (chosen == nullptr) {
    chosen = box.defaultButton() != nullptr ? static_cast<QAbstractButton*>(box.defaultButton())
                                            : box.buttons().value(0);
  }
  if (chosen != nullptr) {
    chosen->click();
  }
  return box.result();
}
