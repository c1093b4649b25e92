/*
 * Turns a failure kind and its detail strings into the sentence the exception carries as its
 * what(). The constructor composes that sentence once and keeps the kind and details beside it, so
 * a catcher can word the same failure differently. Details are matched by position, so a thrower
 * must pass them in the order the sentence uses.
 */
#include "source/Failure.h"

#include "source/NameChoice.h"

namespace merrowin {
namespace {

// Detail `index`, empty where a thrower gave fewer: a failure still reads, if oddly.
std::string Detail(const std::vector<std::string>& details, std::size_t index) {
  return index < details.size() ? details[index] : std::string();
}

}  // namespace

std::string FailureMessage(FailureKind kind, const std::vector<std::string>& details) {
  const auto at = [&details](std::size_t index) { return Detail(details, index); };
  // Without a default label, a compiler that warns about unhandled enumerators points out a kind
  // added without a sentence.
  switch (kind) {
    case FailureKind::TooManyTexts:
      return "Too many texts in one worksheet";
    case FailureKind::ColumnBeyondLast:
      return "A worksheet column lies beyond the last one";
    case FailureKind::BadDelimiter:
      return "The delimiter must be one ASCII character other than a quote or a line break";
    case FailureKind::TooManyRecords:
      return "Too many records in one worksheet";
    case FailureKind::ClosedDataset: {
      const std::string text = "Cannot perform this operation on a closed dataset";
      // The detail "Orders" gives "Orders: Cannot perform this operation on a closed dataset"; an
      // empty one drops the colon too.
      return at(0).empty() ? text : at(0) + ": " + text;
    }
    case FailureKind::ListIndexOutOfBounds:
      return "List index out of bounds (" + at(0) + ")";
    case FailureKind::NoRoomForOutput:
      return "Cannot create file \"" + at(0) + "\". The " + at(1) + " would need about " + at(2) +
             "; " + at(3) + " are free on " + at(4);
    case FailureKind::StreamWriteError:
      return kStreamWriteError;
    case FailureKind::IconNotFound:
      return "Cannot find icon file \"" + at(0) + "\".";
    case FailureKind::IconUnreadable:
      return "Cannot read icon file \"" + at(0) + "\": " + at(1) + ".";
    case FailureKind::CannotCreateFile:
      // The window's picture save learns no reason from Qt.
      return at(1).empty() ? "Cannot create file \"" + at(0) + "\"."
                           : "Cannot create file \"" + at(0) + "\". " + at(1);
    case FailureKind::OutputIsWorkbook:
      return "Cannot create file \"" + at(0) + "\". It is the workbook being converted.";
    case FailureKind::NotAnInteger:
      return "'" + at(0) + "' is not a valid integer value";
    case FailureKind::NotEnoughMemory:
      // Its own full stop: the error box adds none after a quote.
      return "Not enough memory to convert \"" + at(0) + "\".";
    case FailureKind::ColumnNotFound:
      // Detail 0 is the column asked for, the rest are the sheet's: {"Lat", "A", "B"} ends in "the
      // columns are: A, B". The size test also keeps begin() + 1 from being formed on an empty
      // vector.
      return "Column \"" + at(0) + "\" not found; " +
             (details.size() < 2
                  ? std::string("the sheet has no columns")
                  : "the columns are: " + NameList({details.begin() + 1, details.end()}));
    case FailureKind::CannotOpenFile:
      return "Cannot open file \"" + at(0) + "\". " + at(1);
    case FailureKind::UnknownPictureExtension:
      return "Unknown picture file extension (." + at(0) + ")";
    case FailureKind::BitmapInvalid:
      return "Bitmap image is not valid";
    case FailureKind::IconInvalid:
      return "Icon image is not valid";
    case FailureKind::MetafileInvalid:
      return "Metafile is not valid";
    case FailureKind::UnreadableWorkbook:
    case FailureKind::Worded:
      break;
  }
  // These two kinds bring a finished sentence as detail 0, which is returned unchanged.
  return at(0);
}

// The base class is initialised first, so the message is composed before the last initialiser
// moves `details` away.
Failure::Failure(FailureKind kind, std::vector<std::string> details)
    : std::runtime_error(FailureMessage(kind, details)),
      kind_(kind),
      details_(std::make_shared<const std::vector<std::string>>(std::move(details))) {}

}  // namespace merrowin
