/*
 * Chooses the words in which a failure is shown. An untranslated window shows the core's own
 * message; otherwise the exception's type decides: a WorkbookFailure is worded from its
 * ReadFailure, another Failure from its kind and its list of details, and the rest from the core's
 * message again. The English sentences are the keys of the "Failures" context, so changing one
 * cuts it off from its translations. Details are read by position, so the sentences rely on the
 * order in which the failure carries them.
 */
#include "ui/FailureText.h"

#include <QCoreApplication>
#include <QStringList>

#include "conversion/Messages.h"
#include "source/NameChoice.h"
#include "source/ReadFailure.h"
#include "ui/FailureDetail.h"
#include "ui/Translations.h"

namespace merrowin::ui {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Keeps the order of the names and translates the separator as well. An empty list gives an empty
// string, so the callers word that case apart.
QString NameList(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list << FromUtf8(name);
  return list.join(QCoreApplication::translate("Failures", ", "));
}

QString ReadFailureSentence(const ReadFailure& failure) {
  const QString path = FromUtf8(failure.path);
  switch (failure.kind) {
    // The detail is set in as it came, without the search through the known wordings that the
    // details of damage and limits get.
    case ReadFailure::Kind::CannotOpen:
      return QCoreApplication::translate("Failures", "Cannot open workbook \"%1\": %2.").arg(path, FromUtf8(failure.detail));
    // Leaves the switch for the sentence at the end, which also serves a value that has no case.
    case ReadFailure::Kind::NotSpreadsheet:
      break;
    case ReadFailure::Kind::OlderExcel:
      return QCoreApplication::translate("Failures", "\"%1\" is in an older Excel format (Excel 4.0 or earlier); save it as an Excel "
                "97–2003 workbook first.")
          .arg(path);
    case ReadFailure::Kind::Encrypted:
      return QCoreApplication::translate("Failures", "\"%1\" is protected by a password.").arg(path);
    case ReadFailure::Kind::Damaged:
      return QCoreApplication::translate("Failures", "\"%1\" is damaged: %2 at offset %3.")
          .arg(path, FailureDetailText(failure.detail))
          .arg(failure.offset);
    case ReadFailure::Kind::StreamUnreadable:
      return QCoreApplication::translate("Failures", "\"%1\" is damaged: its workbook stream cannot be read.").arg(path);
    case ReadFailure::Kind::NoSheet1:
      return failure.worksheets.empty()
                 ? QCoreApplication::translate("Failures", "\"%1\" has no worksheet named sheet1 (it has no worksheets).").arg(path)
                 : QCoreApplication::translate("Failures", "\"%1\" has no worksheet named sheet1 (its worksheets: %2).")
                       .arg(path, NameList(failure.worksheets));
    // Here the detail is the name of the sheet that was asked for, and the path is not shown.
    case ReadFailure::Kind::SheetNotFound:
      return failure.worksheets.empty()
                 ? QCoreApplication::translate("Failures",
                                               "Sheet \"%1\" not found; the workbook has no worksheets.")
                       .arg(FromUtf8(failure.detail))
                 : QCoreApplication::translate("Failures", "Sheet \"%1\" not found; the sheets are: %2.")
                       .arg(FromUtf8(failure.detail), NameList(failure.worksheets));
    case ReadFailure::Kind::UnknownEncoding:
      return QCoreApplication::translate("Failures",
                                         "\"%1\" cannot be read: there is no text encoding named \"%2\".")
          .arg(path, FromUtf8(failure.detail));
    case ReadFailure::Kind::Undecodable:
      return QCoreApplication::translate(
                 "Failures",
                 "\"%1\" cannot be read as %2 text: the bytes at offset %3 are not a character in it.")
          .arg(path, FromUtf8(failure.detail))
          .arg(failure.offset);
    case ReadFailure::Kind::NotText:
      return QCoreApplication::translate("Failures", "\"%1\" is not text: it holds a NUL character.")
          .arg(path);
    // The detail is a predicate with the quoted path as its subject: "has more than 1,048,576
    // rows" gives "book.xlsx" has more than 1,048,576 rows. Both the detail and this frame are
    // translated.
    case ReadFailure::Kind::BeyondLimits:
      return QCoreApplication::translate("Failures", "\"%1\" %2.")
          .arg(path, FailureDetailText(failure.detail));
    case ReadFailure::Kind::Unreadable:
      return QCoreApplication::translate("Failures", "\"%1\" cannot be read: %2.")
          .arg(path, FromUtf8(failure.detail));
  }
  return QCoreApplication::translate("Failures", "\"%1\" is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods).")
      .arg(path);
}

// `failure` and `thrown` are the same object; the second keeps the std::exception type, from which
// the cast to ConversionFailure is tried.
QString FailureSentence(const Failure& failure, const std::exception& thrown) {
  const std::vector<std::string>& details = failure.Details();
  // A detail the failure does not carry reads as empty, so a short list leaves a gap in the
  // sentence instead of reading past the end.
  const auto at = [&details](std::size_t index) {
    return index < details.size() ? FromUtf8(details[index]) : QString();
  };
  // Each sentence is filled in one pass, so a "%2" inside a path is not taken for a place holder.
  switch (failure.Kind()) {
    case FailureKind::TooManyTexts:
      return QCoreApplication::translate("Failures", "Too many texts in one worksheet.");
    case FailureKind::ColumnBeyondLast:
      return QCoreApplication::translate("Failures", "A worksheet column lies beyond the last one.");
    case FailureKind::BadDelimiter:
      return QCoreApplication::translate("Failures",
                                         "The delimiter must be one ASCII character other than a quote or a "
                                         "line break.");
    case FailureKind::TooManyRecords:
      return QCoreApplication::translate("Failures", "Too many records in one worksheet.");
    case FailureKind::ClosedDataset:
      return QCoreApplication::translate("Failures", "No workbook is open.");
    case FailureKind::ListIndexOutOfBounds:
      // The first field beyond the sheet is the sheet's column count; with the typed count
      // known, both numbers are named.
      if (const auto* conversion = dynamic_cast<const ConversionFailure*>(&thrown)) {
        // The count is shown without the white space around it: " 7 " with "5" as the first detail
        // gives "The field count 7 is more than the sheet's 5 columns."
        return QCoreApplication::translate("Failures", "The field count %1 is more than the sheet's %2 columns.")
            .arg(conversion->FieldCount().trimmed(), at(0));
      }
      return QCoreApplication::translate("Failures", "List index out of bounds (%1).").arg(at(0));
    case FailureKind::NoRoomForOutput:
      return QCoreApplication::translate("Failures",
                                         "Cannot create file \"%1\". The %2 would need about %3; %4 are "
                                         "free on %5.")
          .arg(at(0), at(1), at(2), at(3), at(4));
    case FailureKind::StreamWriteError:
      return QCoreApplication::translate("Failures", "The file could not be written to the end.");
    case FailureKind::IconNotFound:
      return QCoreApplication::translate("Failures", "Cannot find icon file \"%1\".").arg(at(0));
    case FailureKind::IconUnreadable:
      return QCoreApplication::translate("Failures", "Cannot read icon file \"%1\": %2.").arg(at(0), at(1));
    case FailureKind::CannotCreateFile:
      // The reason is optional: a missing and an empty one look alike through `at`, and both leave
      // out the second sentence.
      return at(1).isEmpty()
                 ? QCoreApplication::translate("Failures", "Cannot create file \"%1\".").arg(at(0))
                 : QCoreApplication::translate("Failures", "Cannot create file \"%1\". %2.").arg(at(0), at(1));
    case FailureKind::OutputIsWorkbook:
      return QCoreApplication::translate("Failures", "Cannot create file \"%1\". It is the workbook being converted.")
          .arg(at(0));
    case FailureKind::NotAnInteger:
      return QCoreApplication::translate("Failures", "'%1' is not a valid integer value.").arg(at(0));
    case FailureKind::NotEnoughMemory:
      return QCoreApplication::translate("Failures", "Not enough memory to convert \"%1\".").arg(at(0));
    case FailureKind::ColumnNotFound:
      // The columns as the core lists them.
      return details.size() < 2
                 ? QCoreApplication::translate("Failures", "Column \"%1\" not found; the sheet has no columns.")
                       .arg(at(0))
                 : QCoreApplication::translate("Failures", "Column \"%1\" not found; the columns are: %2.")
                       .arg(at(0), FromUtf8(merrowin::NameList({details.begin() + 1, details.end()})));
    case FailureKind::CannotOpenFile:
      return QCoreApplication::translate("Failures", "Cannot open file \"%1\". %2.").arg(at(0), at(1));
    case FailureKind::UnknownPictureExtension:
      return QCoreApplication::translate("Failures", "Unknown picture file extension (.%1).").arg(at(0));
    case FailureKind::BitmapInvalid:
      return QCoreApplication::translate("Failures", "Bitmap image is not valid.");
    case FailureKind::IconInvalid:
      return QCoreApplication::translate("Failures", "Icon image is not valid.");
    case FailureKind::MetafileInvalid:
      return QCoreApplication::translate("Failures", "Metafile is not valid.");
    case FailureKind::UnreadableWorkbook:  // the reader's account went with the WorkbookFailure
    case FailureKind::Worded:
      break;
  }
  // Reached by the kinds that have no sentence here, so even a translated window shows the core's
  // message for them.
  return QString::fromStdString(FailureDisplayText(failure.what()));
}

}  // namespace

QString FailureText(const std::exception& failure) {
  // Tested before the type of the failure, so the sentences above appear only in a translated
  // window.
  if (!WindowTranslated()) return QString::fromStdString(FailureDisplayText(failure.what()));
  // Tried before Failure: a workbook failure that also passes as a Failure would otherwise be
  // taken by the next branch, and the path, kind and offset in its Reason would go unused.
  if (const auto* workbook = dynamic_cast<const WorkbookFailure*>(&failure)) {
    return ReadFailureSentence(workbook->Reason());
  }
  if (const auto* known = dynamic_cast<const Failure*>(&failure)) return FailureSentence(*known, failure);
  return QString::fromStdString(FailureDisplayText(failure.what()));
}

}  // namespace merrowin::ui
