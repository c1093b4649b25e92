/*
 * Asks the user to confirm or decline an action in a message box, and tells whether a file is a
 * spreadsheet, on which ConfirmReplace bases its wording and its default button. Each question
 * adds an accepting and a rejecting button, names the rejecting one as the escape button, runs the
 * box through ExecMessageBox and compares the clicked button with the accepting one. Nothing is
 * replaced, dropped or copied here; callers act on the returned answer.
 */
#include "ui/Questions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <span>

#include "source/ReadFailure.h"
#include "source/csv/DelimitedText.h"
#include "source/Workbook.h"
#include "ui/ErrorBox.h"

namespace merrowin::ui {
namespace {

constexpr qint64 kTextHeadBytes = 4096;

// Whether the file starts as text does, as the readers tell delimited text from a workbook.
bool IsTextFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened counts as not text, so IsSpreadsheetFile goes on to
  // ListWorksheets, whose failure then decides.
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(kTextHeadBytes);
  return LooksLikeDelimitedText(std::as_bytes(std::span(head.constData(), head.size())));
}

}  // namespace

bool IsSpreadsheetFile(const QString& path) {
  const std::string name = path.toStdString();
  try {
    if (!IsTextFile(path)) {
      // Called for whether it throws: getting through means the file was recognised as a workbook.
      ListWorksheets(name);
      return true;
    }
    // Any text reads as a table; one of a single column (an old KML, a note) is no
    // spreadsheet, one its delimiter splits into columns is.
    return ReadWorkbook(name).FieldCount() > 1;
  } catch (const WorkbookFailure& failure) {
    // Any other kind of failure still counts as a spreadsheet, so a damaged or encrypted workbook
    // gets the stronger warning in ConfirmReplace.
    const ReadFailure::Kind kind = failure.Reason().kind;
    return kind != ReadFailure::Kind::NotSpreadsheet && kind != ReadFailure::Kind::CannotOpen;
  } catch (const std::exception&) {
    return false;
  }
}

bool ConfirmReplace(const QString& path) {
  const bool spreadsheet = IsSpreadsheetFile(path);
  const QString shown = QDir::toNativeSeparators(path);
  const QString text =
      spreadsheet
          ? QCoreApplication::translate(
                "Questions", "“%1”是一个电子表格。替换它，表格里的数据就没有了。仍要替换吗？")
                .arg(shown)
          : QCoreApplication::translate("Questions", "“%1”已经存在。要替换它吗？").arg(shown);
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  // The box owns its buttons; the pointers serve to compare with clickedButton while the box still
  // exists.
  QPushButton* replace =
      box.addButton(QCoreApplication::translate("Questions", "替换"), QMessageBox::AcceptRole);
  QPushButton* cancel =
      box.addButton(QCoreApplication::translate("Questions", "取消"), QMessageBox::RejectRole);
  // Enter on a question about a spreadsheet must not destroy it.
  box.setDefaultButton(spreadsheet ? cancel : replace);
  box.setEscapeButton(cancel);
  ExecMessageBox(box);
  return box.clickedButton() == replace;
}

bool ConfirmDiscardEdits() {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                  QCoreApplication::translate(
                      "Questions", "表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？"),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* discard =
      box.addButton(QCoreApplication::translate("Questions", "放弃修改"), QMessageBox::AcceptRole);
  QPushButton* cancel =
      box.addButton(QCoreApplication::translate("Questions", "取消"), QMessageBox::RejectRole);
  // Enter and Esc both keep the edits; dropping them takes a deliberate choice of the other
  // button.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  ExecMessageBox(box);
  return box.clickedButton() == discard;
}

bool OfferIconCopy(const QString& icon, const QString& folder) {
  // Both paths go into one arg call: chained calls would replace a “%2” that occurs in the icon's
  // own path.
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle),
                  QCoreApplication::translate("Questions",
                                              "图标“%1”不在 KML 文件所在的文件夹“%2”里，KML "
                                              "会找不到它。要把它复制过去吗？")
                      .arg(QDir::toNativeSeparators(icon), QDir::toNativeSeparators(folder)),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* copy =
      box.addButton(QCoreApplication::translate("Questions", "复制"), QMessageBox::AcceptRole);
  QPushButton* keep =
      box.addButton(QCoreApplication::translate("Questions", "不复制"), QMessageBox::RejectRole);
  box.setDefaultButton(copy);
  box.setEscapeButton(keep);
  ExecMessageBox(box);
  return box.clickedButton() == copy;
}

}  // namespace merrowin::ui
