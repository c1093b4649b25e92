#include "DialogScript.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPushButton>

#include "ui/Modal.h"

DialogScript::DialogScript() {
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

int DialogScript::Answer(QDialog& dialog) {
  if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
    ++fileDialogs_;
    if (files_.empty()) {
      return QDialog::Rejected;
    }
    const auto [path, nameFilter] = files_.front();
    files_.pop_front();
    if (!nameFilter.isEmpty()) {
      files->selectNameFilter(nameFilter);
      emit files->filterSelected(nameFilter);  // as choosing it in the dialog's list does
    }
    files->selectFile(path);
    return QDialog::Accepted;
  }
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  if (box == nullptr) {
    return QDialog::Rejected;
  }
  if (whenShown_) {
    whenShown_();
  }
  ShownMessage shown{box->windowTitle(), box->text(), box->icon(), {}};
  QAbstractButton* chosen = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    shown.buttons << button->text();
    if (!presses_.empty() && button->text() == presses_.front()) {
      chosen = button;
    }
  }
  if (!presses_.empty()) {
    presses_.pop_front();
  }
  messages_.push_back(shown);
  if (chosen == nullptr) {
    chosen = box->defaultButton() != nullptr ? static_cast<QAbstractButton*>(box->defaultButton())
                                             : box->buttons().value(0);
  }
  if (chosen != nullptr) {
    chosen->click();
  }
  return box->result();
}
