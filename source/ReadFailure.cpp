#include "source/ReadFailure.h"

#include <utility>

namespace merrowin {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string WorksheetList(const std::vector<std::string>& names) {
  std::string list = names.empty() ? "it has no worksheets" : "its worksheets: ";
  for (std::size_t i = 0; i < names.size(); ++i) list += (i > 0 ? ", " : "") + names[i];
  return list;
}

}  // namespace

std::string ReadFailureText(const ReadFailure& failure) {
  const std::string file = Quoted(failure.path);
  switch (failure.kind) {
    case ReadFailure::Kind::CannotOpen:
      return "Cannot open workbook " + file + ": " + failure.detail;
    case ReadFailure::Kind::NotSpreadsheet:
      break;
    case ReadFailure::Kind::OlderExcel:
      return file +
             " is in an older Excel format (Excel 4.0 or earlier); "
             "save it as an Excel 97–2003 workbook first";
    case ReadFailure::Kind::Encrypted:
      return file + " is protected by a password";
    case ReadFailure::Kind::Damaged:
      return file + " is damaged: " + failure.detail + " at offset " +
             std::to_string(failure.offset);
    case ReadFailure::Kind::StreamUnreadable:
      return file + " is damaged: its workbook stream cannot be read";
    case ReadFailure::Kind::NoSheet1:
      return file + " has no worksheet named sheet1 (" + WorksheetList(failure.worksheets) + ")";
  }
  return file + " is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods)";
}

WorkbookFailure::WorkbookFailure(ReadFailure failure)
    : Failure(ReadFailureText(failure)),
      failure_(std::make_shared<const ReadFailure>(std::move(failure))) {}

namespace detail {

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

}  // namespace detail
}  // namespace merrowin
