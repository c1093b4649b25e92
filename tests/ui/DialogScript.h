#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Answers the window's modal dialogs in place of a user and records what they showed.
class DialogScript {
 public:
  // One message box as it was shown.
  struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
  };

  // Installs itself as the modal seam; the destructor restores QDialog::exec.
  DialogScript();
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // The next file dialog returns this path, with `nameFilter` chosen when one is given; without
  // one queued a file dialog is cancelled.
  void ChooseFile(const QString& path, const QString& nameFilter = {}) {
    files_.push_back({path, nameFilter});
  }
  // The next message box is answered with the button of this text; OK/accept otherwise.
  void Press(const QString& buttonText) { presses_.push_back(buttonText); }

  // Runs `inspect` whenever a message box is shown, to look at the window behind it.
  void WhenShown(std::function<void()> inspect) { whenShown_ = std::move(inspect); }

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  // Texts of all message boxes shown, in order.
  QStringList MessageTexts() const;
  int FileDialogsShown() const { return fileDialogs_; }

 private:
  int Answer(class QDialog& dialog);

  std::deque<std::pair<QString, QString>> files_;  // path, name filter
  std::deque<QString> presses_;
  std::vector<ShownMessage> messages_;
  std::function<void()> whenShown_;
  int fileDialogs_ = 0;
};
