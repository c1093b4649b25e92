#include "ui/FailureText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "conversion/Messages.h"
#include "source/ReadFailure.h"
#include "ui/FailureDetail.h"
#include "ui/Translations.h"

namespace merrowin::ui {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString NameList(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list << FromUtf8(name);
  return list.join(QCoreApplication::translate("Failures", ", "));
}

QString ReadFailureSentence(const ReadFailure& failure) {
  const QString path = FromUtf8(failure.path);
  switch (failure.kind) {
    case ReadFailure::Kind::CannotOpen:
      return QCoreApplication::translate("Failures", "Cannot open workbook \"%1\": %2.").arg(path, FromUtf8(failure.detail));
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

// The failures the core and the window raise as plain text, known by their wording: the
// pattern the core's sentence follows and the sentence in the user's words, its captures as %1,
// %2. QT_TRANSLATE_NOOP marks them for the catalogues.
struct KnownFailure {
  const char* pattern;
  const char* sentence;
};
constexpr std::array kKnownFailures{
    KnownFailure{"^'(.*)' is not a valid integer value$",
                 QT_TRANSLATE_NOOP("Failures", "'%1' is not a valid integer value.")},
    KnownFailure{"^Cannot create file \"(.*)\"\\. It is the workbook being converted\\.$",
                 QT_TRANSLATE_NOOP("Failures", "Cannot create file \"%1\". It is the workbook being converted.")},
    KnownFailure{"^Cannot create file \"(.*)\"\\. The (KML|KMZ) would need about (.+); (.+) are "
                 "free on (.+)$",
                 QT_TRANSLATE_NOOP("Failures",
                                   "Cannot create file \"%1\". The %2 would need about %3; %4 are "
                                   "free on %5.")},
    KnownFailure{"^Cannot create file \"(.*)\"\\. (.*)$",
                 QT_TRANSLATE_NOOP("Failures", "Cannot create file \"%1\". %2.")},
    KnownFailure{"^Cannot open file \"(.*)\"\\. (.*)$",
                 QT_TRANSLATE_NOOP("Failures", "Cannot open file \"%1\". %2.")},
    KnownFailure{"^Cannot create file \"(.*)\"\\.$",
                 QT_TRANSLATE_NOOP("Failures", "Cannot create file \"%1\".")},
    KnownFailure{"^Cannot read icon file \"(.*)\": (.*)\\.$",
                 QT_TRANSLATE_NOOP("Failures", "Cannot read icon file \"%1\": %2.")},
    KnownFailure{"^Column \"(.*)\" not found; the columns are: (.*)$",
                 QT_TRANSLATE_NOOP("Failures", "Column \"%1\" not found; the columns are: %2.")},
    KnownFailure{"^Column \"(.*)\" not found; the sheet has no columns$",
                 QT_TRANSLATE_NOOP("Failures", "Column \"%1\" not found; the sheet has no columns.")},
    KnownFailure{"^The delimiter must be one ASCII character other than a quote or a line break$",
                 QT_TRANSLATE_NOOP("Failures",
                                   "The delimiter must be one ASCII character other than a quote or a "
                                   "line break.")},
    KnownFailure{"^Cannot find icon file \"(.*)\"\\.$",
                 QT_TRANSLATE_NOOP("Failures", "Cannot find icon file \"%1\".")},
    KnownFailure{"^Not enough memory to convert \"(.*)\"\\.$",
                 QT_TRANSLATE_NOOP("Failures", "Not enough memory to convert \"%1\".")},
    KnownFailure{"^Unknown picture file extension \\(\\.(.*)\\)$",
                 QT_TRANSLATE_NOOP("Failures", "Unknown picture file extension (.%1).")},
    KnownFailure{"^List index out of bounds \\((\\d+)\\)$",
                 QT_TRANSLATE_NOOP("Failures", "List index out of bounds (%1).")},
    KnownFailure{"^Stream write error$",
                 QT_TRANSLATE_NOOP("Failures", "The file could not be written to the end.")},
    KnownFailure{"^(?:.*: )?Cannot perform this operation on a closed dataset\\.$",
                 QT_TRANSLATE_NOOP("Failures", "No workbook is open.")},
    KnownFailure{"^Bitmap image is not valid$",
                 QT_TRANSLATE_NOOP("Failures", "Bitmap image is not valid.")},
    KnownFailure{"^Icon image is not valid$",
                 QT_TRANSLATE_NOOP("Failures", "Icon image is not valid.")},
    KnownFailure{"^Metafile is not valid$",
                 QT_TRANSLATE_NOOP("Failures", "Metafile is not valid.")},
    KnownFailure{"^Too many records in one worksheet$",
                 QT_TRANSLATE_NOOP("Failures", "Too many records in one worksheet.")},
    KnownFailure{"^Too many texts in one worksheet$",
                 QT_TRANSLATE_NOOP("Failures", "Too many texts in one worksheet.")},
    KnownFailure{"^A worksheet column lies beyond the last one$",
                 QT_TRANSLATE_NOOP("Failures", "A worksheet column lies beyond the last one.")},
};

QString KnownFailureSentence(const QString& message, const std::exception& failure) {
  // The first field beyond the sheet is the sheet's column count; with the typed count known,
  // both numbers are named.
  static const QRegularExpression outOfBounds(QStringLiteral("^List index out of bounds \\((\\d+)\\)$"));
  const auto* conversion = dynamic_cast<const ConversionFailure*>(&failure);
  if (const auto match = outOfBounds.match(message); match.hasMatch() && conversion != nullptr) {
    return QCoreApplication::translate("Failures", "The field count %1 is more than the sheet's %2 columns.")
        .arg(conversion->FieldCount().trimmed(), match.captured(1));
  }
  for (const KnownFailure& known : kKnownFailures) {
    const QRegularExpression pattern(QString::fromUtf8(known.pattern));
    const QRegularExpressionMatch match = pattern.match(message);
    if (!match.hasMatch()) continue;
    // Filled in one pass, so a "%2" inside a path is not taken for a place holder.
    const QString sentence = QCoreApplication::translate("Failures", known.sentence);
    const QStringList captured = match.capturedTexts().mid(1);
    switch (captured.size()) {
      case 0:
        return sentence;
      case 1:
        return sentence.arg(captured[0]);
      case 2:
        return sentence.arg(captured[0], captured[1]);
      case 3:
        return sentence.arg(captured[0], captured[1], captured[2]);
      case 4:
        return sentence.arg(captured[0], captured[1], captured[2], captured[3]);
      default:
        return sentence.arg(captured[0], captured[1], captured[2], captured[3], captured.value(4));
    }
  }
  return QString::fromStdString(FailureDisplayText(message.toStdString()));
}

}  // namespace

QString FailureText(const std::exception& failure) {
  if (!WindowTranslated()) return QString::fromStdString(FailureDisplayText(failure.what()));
  if (const auto* workbook = dynamic_cast<const WorkbookFailure*>(&failure)) {
    return ReadFailureSentence(workbook->Reason());
  }
  return KnownFailureSentence(QString::fromStdString(failure.what()), failure);
}

}  // namespace merrowin::ui
