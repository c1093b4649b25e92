#include "source/MemoryRecordSource.h"

#include <algorithm>

#include "source/Failure.h"
#include "source/ValueText.h"

namespace merrowin {
namespace {

// Numbers and amounts in coordinates always take ".", whatever the locale says.
std::string CoordinateText(const Value& value, const LocaleFormats& formats) {
  if (std::holds_alternative<double>(value) || std::holds_alternative<Currency>(value)) {
    LocaleFormats pointFormats = formats;
    pointFormats.decimalSeparator = ".";
    return ValueText(value, pointFormats);
  }
  return ValueText(value, formats);
}

const Value kEmpty;

}  // namespace

MemoryRecordSource::MemoryRecordSource(std::string name) : name_(std::move(name)) {}

void MemoryRecordSource::Open(std::vector<std::string> fieldNames, std::vector<Value> cells) {
  Close();
  fieldNames_ = std::move(fieldNames);
  cells_ = std::move(cells);
  open_ = true;
  current_ = RecordCount() > 0 ? 0 : -1;
}

void MemoryRecordSource::Close() {
  open_ = false;
  fieldNames_.clear();
  cells_.clear();
  cells_.shrink_to_fit();
  current_ = -1;
  edit_.reset();
}

int MemoryRecordSource::FieldCount() const { return static_cast<int>(fieldNames_.size()); }

std::string MemoryRecordSource::FieldDisplayName(int field) const {
  RequireField(field);
  return fieldNames_[static_cast<std::size_t>(field)];
}

std::string MemoryRecordSource::FieldText(int field) const {
  RequireField(field);
  return ValueText(CurrentValue(field), formats_);
}

const Value& MemoryRecordSource::FieldValue(int field) const {
  RequireField(field);
  return CurrentValue(field);
}

std::string MemoryRecordSource::FieldCoordinateText(int field) const {
  RequireField(field);
  return CoordinateText(CurrentValue(field), formats_);
}

int MemoryRecordSource::RecordCount() const {
  RequireOpen();
  if (fieldNames_.empty()) return 0;
  const auto stored = static_cast<int>(cells_.size() / fieldNames_.size());
  return stored + (edit_ && edit_->appended ? 1 : 0);
}

void MemoryRecordSource::MoveFirst() {
  RequireOpen();
  Post();
  current_ = RecordCount() > 0 ? 0 : -1;
}

void MemoryRecordSource::MoveNext() {
  RequireOpen();
  Post();
  if (current_ + 1 < RecordCount()) ++current_;
}

int MemoryRecordSource::CurrentRecord() const { return current_; }

void MemoryRecordSource::MoveTo(int record) {
  RequireOpen();
  Post();
  const int count = RecordCount();
  current_ = count == 0 ? -1 : std::clamp(record, 0, count - 1);
}

const Value& MemoryRecordSource::CellValue(int record, int field) const {
  RequireField(field);
  if (edit_ && record == current_) return edit_->values[static_cast<std::size_t>(field)];
  if (record < 0 || record >= RecordCount()) return kEmpty;
  return cells_[static_cast<std::size_t>(record) * fieldNames_.size() + static_cast<std::size_t>(field)];
}

std::string MemoryRecordSource::CellText(int record, int field) const {
  return ValueText(CellValue(record, field), formats_);
}

void MemoryRecordSource::SetFieldValue(int field, Value value) {
  RequireField(field);
  if (current_ < 0) AppendRecord();
  if (!edit_) {
    const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(current_) * fieldNames_.size());
    edit_ = PendingEdit{{begin, begin + static_cast<std::ptrdiff_t>(fieldNames_.size())}, false, false};
  }
  Value& slot = edit_->values[static_cast<std::size_t>(field)];
  if (slot != value) {
    slot = std::move(value);
    edit_->changed = true;
  }
}

void MemoryRecordSource::AppendRecord() {
  RequireOpen();
  Post();
  edit_ = PendingEdit{std::vector<Value>(fieldNames_.size()), true, false};
  current_ = RecordCount() - 1;
}

void MemoryRecordSource::Post() {
  if (!edit_) return;
  PendingEdit edit = std::move(*edit_);
  edit_.reset();
  if (!edit.changed) {
    if (edit.appended) current_ = RecordCount() > 0 ? RecordCount() - 1 : -1;
    return;
  }
  if (edit.appended) {
    cells_.insert(cells_.end(), std::make_move_iterator(edit.values.begin()),
                  std::make_move_iterator(edit.values.end()));
  } else {
    std::move(edit.values.begin(), edit.values.end(),
              cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(current_) * fieldNames_.size()));
  }
}

void MemoryRecordSource::Cancel() {
  if (!edit_) return;
  const bool appended = edit_->appended;
  edit_.reset();
  if (appended) current_ = RecordCount() > 0 ? RecordCount() - 1 : -1;
}

void MemoryRecordSource::DeleteRecord() {
  RequireOpen();
  if (edit_ && edit_->appended) {
    Cancel();
    return;
  }
  edit_.reset();
  if (current_ < 0) return;
  const auto width = static_cast<std::ptrdiff_t>(fieldNames_.size());
  const auto begin = cells_.begin() + current_ * width;
  cells_.erase(begin, begin + width);
  const int count = RecordCount();
  if (current_ >= count) current_ = count - 1;
}

void MemoryRecordSource::RequireOpen() const {
  if (open_) return;
  const std::string text = "Cannot perform this operation on a closed dataset";
  throw Failure(name_.empty() ? text : name_ + ": " + text);
}

void MemoryRecordSource::RequireField(int field) const {
  if (field < 0 || field >= FieldCount()) {
    throw Failure("List index out of bounds (" + std::to_string(field) + ")");
  }
}

const Value& MemoryRecordSource::CurrentValue(int field) const { return CellValue(current_, field); }

}  // namespace merrowin
