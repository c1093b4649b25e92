#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace merrowin {

// One kind per sentence the user may read; the details a kind takes fill its sentence, in the
// order given here. Worded stays last, so that the kinds can be walked up to it.
enum class FailureKind {
  TooManyTexts,             // a worksheet holds more texts than a table indexes
  ColumnBeyondLast,         // a cell's column is beyond the last a table holds
  BadDelimiter,             // the delimiter asked for cannot separate fields
  TooManyRecords,           // a worksheet holds more records than a record source counts
  ClosedDataset,            // {record source's name, or empty}
  ListIndexOutOfBounds,     // {field number}
  NoRoomForOutput,          // {absolute path, "KML" or "KMZ", size needed, size free, mount point}
  StreamWriteError,         // the output could not be written to the end
  IconNotFound,             // {icon path}
  IconUnreadable,           // {icon path, system error text}
  CannotCreateFile,         // {absolute output path, system error text or empty when unknown}
  OutputIsWorkbook,         // {absolute output path}
  NotAnInteger,             // {text typed}
  NotEnoughMemory,          // {workbook path}
  ColumnNotFound,           // {column asked for, then each column of the sheet}
  CannotOpenFile,           // {path, system error text}
  UnknownPictureExtension,  // {extension, without its dot}
  BitmapInvalid,
  IconInvalid,
  MetafileInvalid,
  UnreadableWorkbook,  // {the reader's sentence}; WorkbookFailure carries the why
  Worded,              // {a sentence worded elsewhere (Qt, the window's catalogue), shown as is}
};

// The sentence of a failure of `kind` with `details` (before the error box's full-stop rule),
// exactly as the command line and an untranslated window show it.
std::string FailureMessage(FailureKind kind, const std::vector<std::string>& details);

// What an output that could not be written to the end reads.
inline constexpr const char* kStreamWriteError = "Stream write error";

// A failure the user reads: its what() is FailureMessage of its kind and details; a face may
// word the kind in the user's language instead. Faces catch it in one place.
class Failure : public std::runtime_error {
 public:
  explicit Failure(FailureKind kind, std::vector<std::string> details = {});
  FailureKind Kind() const { return kind_; }
  // The strings that fill the kind's sentence.
  const std::vector<std::string>& Details() const { return *details_; }

 private:
  FailureKind kind_;
  // Shared, so that copying the exception cannot throw.
  std::shared_ptr<const std::vector<std::string>> details_;
};

}  // namespace merrowin
