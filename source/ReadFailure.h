#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/Damaged.h"
#include "source/Failure.h"
#include "source/SheetChoice.h"

namespace merrowin {

// Why a workbook could not be read, as a reader finds it; a face words it (ReadFailureText
// gives the English sentence).
struct ReadFailure {
  // One kind per sentence the user may read.
  enum class Kind {
    CannotOpen,        // the system refused the file; `detail` is its error text
    NotSpreadsheet,    // in no format that is read
    OlderExcel,        // Excel 4.0 or earlier, without the OLE2 container
    Encrypted,         // protected by a password
    Damaged,           // `detail` says what is wrong, `offset` where
    StreamUnreadable,  // the OLE2 container's workbook stream cannot be read
    NoSheet1,          // no worksheet named sheet1; `worksheets` holds those there are
    SheetNotFound,     // no worksheet is the one `detail` names; `worksheets` holds those there are
    // Delimited text:
    UnknownEncoding,  // iconv knows no encoding named `detail`
    Undecodable,      // the bytes at `offset` are no character of the encoding `detail`
    NotText,          // it holds a NUL character
    BeyondLimits,  // more than a sheet holds; `detail` says what ("has more than 16,384 columns")
    Unreadable,    // reading it failed; `detail` is the system's error text
  };
  Kind kind = Kind::NotSpreadsheet;
  std::string path;  // the workbook, as it was given
  std::string detail;
  std::uint64_t offset = 0;             // a byte offset in the stream or part that `detail` names
  std::vector<std::string> worksheets;  // in workbook order
};

// The sentence the user reads for `failure` (before the error box's full-stop rule).
std::string ReadFailureText(const ReadFailure& failure);

// A ReadFailure thrown: its what() is ReadFailureText, so whoever catches a Failure shows it.
class WorkbookFailure : public Failure {
 public:
  // Throwable `failure`.
  explicit WorkbookFailure(ReadFailure failure);
  // Why the workbook could not be read.
  const ReadFailure& Reason() const { return *failure_; }

 private:
  // Shared, so that copying the exception cannot throw.
  std::shared_ptr<const ReadFailure> failure_;
};

namespace detail {

// Throws a WorkbookFailure of `kind` for the workbook `path`.
[[noreturn]] void FailReading(ReadFailure::Kind kind, const std::string& path);
// Throws the WorkbookFailure that says `damage` was found in the workbook `path`.
[[noreturn]] void FailDamaged(const std::string& path, const Damaged& damage);
// Throws the WorkbookFailure that says the workbook `path` has none of `worksheets` named sheet1.
[[noreturn]] void FailNoSheet1(const std::string& path, std::vector<std::string> worksheets);
// Throws the WorkbookFailure that says none of the workbook's `worksheets` is the one `choice`
// names: NoSheet1 for the default choices, SheetNotFound for a name or number.
[[noreturn]] void FailNoChosenSheet(const std::string& path, const SheetChoice& choice,
                                    std::vector<std::string> worksheets);

}  // namespace detail
}  // namespace merrowin
