#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

  // Installs itself as the modal seam, and gives the window empty settings of its own, so no
  // test sees what the user or another test left; the destructor restores QDialog::exec.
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

  // The next dialog is really shown, and `drive` plays the user once it is up: real key and
  // mouse events into the dialog. A dialog the driver leaves open is cancelled.
  void Drive(std::function<void(QDialog&)> drive) { drivers_.push_back(std::move(drive)); }

  // Runs `inspect` whenever a message box is shown, to look at the window behind it.
  void WhenShown(std::function<void()> inspect) { whenShown_ = std::move(inspect); }

  const std::vector<ShownMessage>& Messages() const { return messages_; }
  // Texts of all message boxes shown, in order.
  QStringList MessageTexts() const;
  int FileDialogsShown() const { return fileDialogs_; }

 private:
  int Answer(QDialog& dialog);
  int RunDriven(QDialog& dialog);
  int ChooseQueuedFile(class QFileDialog& dialog);
  int PressQueuedButton(QMessageBox& box);

  QTemporaryDir settings_;
  std::deque<std::pair<QString, QString>> files_;  // path, name filter
  std::deque<QString> presses_;
  std::deque<std::function<void(QDialog&)>> drivers_;
  std::vector<ShownMessage> messages_;
  std::function<void()> whenShown_;
  int fileDialogs_ = 0;
};
