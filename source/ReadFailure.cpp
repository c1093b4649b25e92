/*
 * Turns the reasons a workbook could not be read into English sentences and into exceptions. The
 * helpers at the end each fill in a ReadFailure and throw it as a WorkbookFailure, whose
 * constructor words the message at once and keeps the structured reason beside it. A catcher can
 * therefore show the finished text or look at the reason and word it differently.
 */
#include "source/ReadFailure.h"

#include <utility>

#include "source/NameChoice.h"

namespace merrowin {
namespace {

// Quotation marks within the path are not escaped, as the result is only for reading.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string WorksheetList(const std::vector<std::string>& names) {
  return names.empty() ? "it has no worksheets" : "its worksheets: " + NameList(names);
}

}  // namespace

// Which of `detail`, `offset` and `worksheets` must be filled depends on the kind; a field that
// its sentence does not use is ignored. The sentences carry no final full stop.
std::string ReadFailureText(const ReadFailure& failure) {
  const std::string file = Quoted(failure.path);
  switch (failure.kind) {
    case ReadFailure::Kind::CannotOpen:
      return "Cannot open workbook " + file + ": " + failure.detail;
    // Leaves the switch for the sentence at the end of the function.
    case ReadFailure::Kind::NotSpreadsheet:
      break;
    case ReadFailure::Kind::OlderExcel:
      return file +
             " is in an older Excel format (Excel 4.0 or earlier); "
             "save it as an Excel 97–2003 workbook first";
    case ReadFailure::Kind::Encrypted:
      return file + " is protected by a password";
    case ReadFailure::Kind::Damaged:
      // The detail \"bad record\" with offset 512 reads: \"a.xls\" is damaged: bad record at
      // offset 512.
      return file + " is damaged: " + failure.detail + " at offset " +
             std::to_string(failure.offset);
    case ReadFailure::Kind::StreamUnreadable:
      return file + " is damaged: its workbook stream cannot be read";
    case ReadFailure::Kind::NoSheet1:
      return file + " has no worksheet named sheet1 (" + WorksheetList(failure.worksheets) + ")";
    case ReadFailure::Kind::SheetNotFound:
      return "Sheet " + Quoted(failure.detail) + " not found; " +
             (failure.worksheets.empty() ? "the workbook has no worksheets"
                                         : "the sheets are: " + NameList(failure.worksheets));
    case ReadFailure::Kind::UnknownEncoding:
      return file + " cannot be read: there is no text encoding named " + Quoted(failure.detail);
    case ReadFailure::Kind::Undecodable:
      return file + " cannot be read as " + failure.detail + " text: the bytes at offset " +
             std::to_string(failure.offset) + " are not a character in it";
    case ReadFailure::Kind::NotText:
      return file + " is not text: it holds a NUL character";
    case ReadFailure::Kind::BeyondLimits:
      return file + " " + failure.detail;
    case ReadFailure::Kind::Unreadable:
      return file + " cannot be read: " + failure.detail;
  }
  // Also reached by any kind that has no case above, so a new kind needs its own case to avoid
  // being reported as an unsupported format.
  return file + " is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)";
}

// The base class is initialised before the member, so the text is made from `failure` before it is
// moved from. Swapping the two roles would word an emptied failure.
WorkbookFailure::WorkbookFailure(ReadFailure failure)
    : Failure(FailureKind::UnreadableWorkbook, {ReadFailureText(failure)}),
      failure_(std::make_shared<const ReadFailure>(std::move(failure))) {}

namespace detail {

// Suits the kinds whose sentence needs only the path; `detail`, `offset` and `worksheets` keep
// their defaults.
void FailReading(ReadFailure::Kind kind, const std::string& path) {
  ReadFailure failure;
  failure.kind = kind;
  failure.path = path;
  throw WorkbookFailure(std::move(failure));
}

void FailDamaged(const std::string& path, const Damaged& damage) {
  ReadFailure failure;
  failure.kind = ReadFailure::Kind::Damaged;
  failure.path = path;
  failure.detail = damage.what;
  failure.offset = damage.offset;
  throw WorkbookFailure(std::move(failure));
}

void FailNoSheet1(const std::string& path, std::vector<std::string> worksheets) {
  ReadFailure failure;
  failure.kind = ReadFailure::Kind::NoSheet1;
  failure.path = path;
  failure.worksheets = std::move(worksheets);
  throw WorkbookFailure(std::move(failure));
}

// Chooses the sentence by how the sheet was asked for: the default choices complain about sheet1,
// the others repeat the name or number the user gave.
void FailNoChosenSheet(const std::string& path, const SheetChoice& choice,
                       std::vector<std::string> worksheets) {
  if (choice.kind == SheetChoice::Kind::Sheet1 ||
      choice.kind == SheetChoice::Kind::SheetOneOrFirst) {
    // Does not return, so `worksheets` is not used again after this move and the code below deals
    // only with a name or a number.
    FailNoSheet1(path, std::move(worksheets));
  }
  ReadFailure failure;
  failure.kind = ReadFailure::Kind::SheetNotFound;
  failure.path = path;
  failure.detail = ChosenSheetText(choice);
  failure.worksheets = std::move(worksheets);
  throw WorkbookFailure(std::move(failure));
}

}  // namespace detail
}  // namespace merrowin
