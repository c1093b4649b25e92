/*
 * Puts a reader's English account of what is wrong with a file into the user's language. The
 * account arrives as finished text, so DetailText tries the patterns of kKnownDetails from top to
 * bottom, takes the variable parts out as captures and sets them into the translated phrase of the
 * first entry that fits. An account of a package's part holds a second wording inside it, which
 * goes through the same search. Text that fits no entry comes back unchanged, so a reader's
 * wording and its pattern here have to change together.
 */
#include "ui/FailureDetail.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace merrowin::ui {
namespace {

// A wording the readers use: the pattern its English follows, and the phrase in the user's
// words, its captures as %1, %2, %3. A `nested` wording's last capture is itself a wording (what
// a part of a package has wrong), put in the user's words in turn.
struct KnownDetail {
  // Anchored with ^ and $ so that it must cover the whole detail. Without the end anchor, "has a
  // cell longer than 1,000 characters" would also take the text that goes on with a row and a
  // column, and both would be lost.
  const char* pattern;
  // Both the English text and the key looked up in the "FailureDetails" context; QT_TRANSLATE_NOOP
  // only marks the literal for the catalogue and leaves it as it is. Its markers must run from %1
  // up to the number of groups in the pattern.
  const char* phrase;
  // Needs at least one group in the pattern, as the last capture is replaced by its own
  // translation.
  bool nested = false;
};

// The first match wins, so narrow patterns stand before wide ones. "the part xl/styles.xml is
// missing" also fits the nested entry "the part (\\S+) (.+)"; were that one earlier, the rest, "is
// missing", would fit no entry and stay English inside a translated phrase. A new wording that
// starts with "the part" and has its own phrase therefore belongs above the nested entry, while
// one that tells only what a part has wrong is reached through it.
constexpr std::array kKnownDetails{
    // The zip container of .xlsx and .ods files.
    KnownDetail{"^its zip directory cannot be read$",
                QT_TRANSLATE_NOOP("FailureDetails", "its zip directory cannot be read")},
    KnownDetail{"^the zip member (.+) cannot be inflated$",
                QT_TRANSLATE_NOOP("FailureDetails", "the zip member %1 cannot be inflated")},
    KnownDetail{"^the zip member (.+) fails its checksum$",
                QT_TRANSLATE_NOOP("FailureDetails", "the zip member %1 fails its checksum")},
    KnownDetail{
        "^the zip directory does not describe the member (.+)$",
        QT_TRANSLATE_NOOP("FailureDetails", "the zip directory does not describe the member %1")},
    KnownDetail{"^the zip member (.+) inflates beyond 4 GiB$",
                QT_TRANSLATE_NOOP("FailureDetails", "the zip member %1 inflates beyond 4 GiB")},
    KnownDetail{"^the zip member (.+) inflates to more than 1,000 times its stored size$",
                QT_TRANSLATE_NOOP("FailureDetails",
                                  "the zip member %1 inflates to more than 1,000 times its stored "
                                  "size")},
    KnownDetail{"^the zip member (.+) has a bad local header$",
                QT_TRANSLATE_NOOP("FailureDetails", "the zip member %1 has a bad local header")},
    KnownDetail{"^the workbook part (.+) is missing$",
                QT_TRANSLATE_NOOP("FailureDetails", "the workbook part %1 is missing")},
    KnownDetail{"^the part (.+) is missing$",
                QT_TRANSLATE_NOOP("FailureDetails", "the part %1 is missing")},
    KnownDetail{"^the part (\\S+) lists the worksheet (.+), whose part is missing,$",
                QT_TRANSLATE_NOOP("FailureDetails",
                                  "the part %1 lists the worksheet %2, whose part is missing,")},
    KnownDetail{"^the part (\\S+) (.+)$", QT_TRANSLATE_NOOP("FailureDetails", "the part %1 %2"),
                true},
    // What a part of a package, or a delimited text file, has wrong.
    KnownDetail{"^has a document type declaration$",
                QT_TRANSLATE_NOOP("FailureDetails", "has a document type declaration")},
    KnownDetail{"^is not well-formed XML$",
                QT_TRANSLATE_NOOP("FailureDetails", "is not well-formed XML")},
    KnownDetail{"^holds a value too large to read$",
                QT_TRANSLATE_NOOP("FailureDetails", "holds a value too large to read")},
    KnownDetail{
        "^has an element with more than 1,000 attributes$",
        QT_TRANSLATE_NOOP("FailureDetails", "has an element with more than 1,000 attributes")},
    KnownDetail{"^cannot be read$", QT_TRANSLATE_NOOP("FailureDetails", "cannot be read")},
    KnownDetail{"^has a row whose number cannot be read$",
                QT_TRANSLATE_NOOP("FailureDetails", "has a row whose number cannot be read")},
    KnownDetail{"^has a row beyond row ([\\d,]+)$",
                QT_TRANSLATE_NOOP("FailureDetails", "has a row beyond row %1")},
    KnownDetail{"^has a cell reference that cannot be read$",
                QT_TRANSLATE_NOOP("FailureDetails", "has a cell reference that cannot be read")},
    KnownDetail{"^has a cell beyond column ([\\d,]+)$",
                QT_TRANSLATE_NOOP("FailureDetails", "has a cell beyond column %1")},
    KnownDetail{"^has the cell (\\w+) twice$",
                QT_TRANSLATE_NOOP("FailureDetails", "has the cell %1 twice")},
    KnownDetail{
        "^has the cell (\\w+) after a cell that comes later$",
        QT_TRANSLATE_NOOP("FailureDetails", "has the cell %1 after a cell that comes later")},
    KnownDetail{"^has a cell whose shared string number cannot be read$",
                QT_TRANSLATE_NOOP("FailureDetails",
                                  "has a cell whose shared string number cannot be read")},
    KnownDetail{
        "^has a cell that refers to a missing shared string$",
        QT_TRANSLATE_NOOP("FailureDetails", "has a cell that refers to a missing shared string")},
    KnownDetail{"^repeats its cells more than ([\\d,]+) times$",
                QT_TRANSLATE_NOOP("FailureDetails", "repeats its cells more than %1 times")},
    KnownDetail{"^has a cell longer than ([\\d,]+) characters$",
                QT_TRANSLATE_NOOP("FailureDetails", "has a cell longer than %1 characters")},
    KnownDetail{"^has a cell longer than ([\\d,]+) characters \\(row (\\d+), column (\\d+)\\)$",
                QT_TRANSLATE_NOOP("FailureDetails",
                                  "has a cell longer than %1 characters (row %2, column %3)")},
    KnownDetail{"^has more than ([\\d,]+) rows$",
                QT_TRANSLATE_NOOP("FailureDetails", "has more than %1 rows")},
    KnownDetail{"^has more than ([\\d,]+) columns \\(row (\\d+)\\)$",
                QT_TRANSLATE_NOOP("FailureDetails", "has more than %1 columns (row %2)")},
    // The records of an Excel 97-2003 workbook stream.
    KnownDetail{
        "^a worksheet starts outside the workbook stream$",
        QT_TRANSLATE_NOOP("FailureDetails", "a worksheet starts outside the workbook stream")},
    KnownDetail{"^a record runs past the end of the stream$",
                QT_TRANSLATE_NOOP("FailureDetails", "a record runs past the end of the stream")},
    KnownDetail{
        "^the workbook globals end before their end record$",
        QT_TRANSLATE_NOOP("FailureDetails", "the workbook globals end before their end record")},
    KnownDetail{
        "^a worksheet does not start where the workbook says$",
        QT_TRANSLATE_NOOP("FailureDetails", "a worksheet does not start where the workbook says")},
    KnownDetail{"^a worksheet ends before its end record$",
                QT_TRANSLATE_NOOP("FailureDetails", "a worksheet ends before its end record")},
    KnownDetail{"^a cell lies beyond the last column$",
                QT_TRANSLATE_NOOP("FailureDetails", "a cell lies beyond the last column")},
    KnownDetail{"^a cell refers to a missing shared string$",
                QT_TRANSLATE_NOOP("FailureDetails", "a cell refers to a missing shared string")},
    KnownDetail{"^the shared-string table is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "the shared-string table is cut short")},
    KnownDetail{"^a shared string is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a shared string is cut short")},
    KnownDetail{"^the code page record is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "the code page record is cut short")},
    KnownDetail{"^a number format is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a number format is cut short")},
    KnownDetail{"^a cell format record is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a cell format record is cut short")},
    KnownDetail{"^a sheet entry is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a sheet entry is cut short")},
    KnownDetail{"^a formula record is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a formula record is cut short")},
    KnownDetail{"^a formula's text result is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a formula's text result is cut short")},
    KnownDetail{"^a number run is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a number run is cut short")},
    KnownDetail{"^a cell record is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a cell record is cut short")},
    KnownDetail{"^a text cell is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a text cell is cut short")},
    KnownDetail{"^a number cell is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a number cell is cut short")},
    KnownDetail{"^a boolean cell is cut short$",
                QT_TRANSLATE_NOOP("FailureDetails", "a boolean cell is cut short")},
};

// For "the part xl/workbook.xml has more than 1,048,576 rows" the nested entry captures the part's
// name and "has more than 1,048,576 rows". The inner call captures "1,048,576" and returns its
// translated phrase, which becomes %2 of the outer one. The recursion ends because a nested
// capture is shorter than the text it came from.
QString DetailText(const QString& detail) {
  for (const KnownDetail& known : kKnownDetails) {
    const QRegularExpression pattern(QString::fromUtf8(known.pattern));
    const QRegularExpressionMatch match = pattern.match(detail);
    if (!match.hasMatch()) continue;
    // Element 0 is the whole match, so it is cut off to leave the groups. No group in the table is
    // optional, so the size is the number of groups in the pattern.
    QStringList captures = match.capturedTexts().mid(1);
    if (known.nested) captures.back() = DetailText(captures.back());
    // Filled in one pass, so a "%2" inside a name is not taken for a place holder.
    const QString phrase = QCoreApplication::translate("FailureDetails", known.phrase);
    // The one-pass form of QString::arg takes its values as separate parameters, not as a list,
    // hence a case for each count. No pattern in the table has more than three groups; a fourth
    // would land in the default and show its markers unfilled.
    switch (captures.size()) {
      case 1:
        return phrase.arg(captures[0]);
      case 2:
        return phrase.arg(captures[0], captures[1]);
      case 3:
        return phrase.arg(captures[0], captures[1], captures[2]);
      default:
        // Without captures the translated phrase is already complete.
        return phrase;
    }
  }
  // A nested call can end here too: an unknown wording inside a known one then stays in English
  // while the words around it are translated.
  return detail;
}

}  // namespace

QString FailureDetailText(const std::string& detail) {
  return DetailText(QString::fromStdString(detail));
}

}  // namespace merrowin::ui
