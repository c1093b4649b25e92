/*
 * Presents a table as an editable list of records with a cursor, leaving the table itself
 * unchanged. Each record number maps through `order_` to a row number, whose values come from
 * `edited_` if present there and from the table otherwise. One pending edit lies on top of the
 * current record, and cursor moves post it first, so `current_` keeps pointing at the record being
 * edited.
 */
#include "source/MemoryRecordSource.h"

#include <algorithm>
#include <numeric>

#include "source/Failure.h"
#include "source/RecordAt.h"
#include "source/ValueText.h"

namespace merrowin {

MemoryRecordSource::MemoryRecordSource(std::string name) : name_(std::move(name)) {}

void MemoryRecordSource::Open(Table table) {
  Close();
  // Record numbers are ints, so larger tables are refused. Close has already run, so the source is
  // then left closed.
  if (table.RecordCount() >= INT32_MAX) throw Failure(FailureKind::TooManyRecords);
  table_ = std::move(table);
  order_.resize(table_.RecordCount());
  std::iota(order_.begin(), order_.end(), std::uint32_t{0});
  // Added rows are numbered from the table's row count on, so they cannot collide with table rows.
  nextAddedRow_ = static_cast<std::uint32_t>(table_.RecordCount());
  open_ = true;
  // RecordCount throws on a closed source, so `open_` must be set before this.
  current_ = RecordCount() > 0 ? 0 : -1;
}

void MemoryRecordSource::Close() {
  open_ = false;
  table_ = Table();
  order_ = {};
  edited_ = {};
  current_ = -1;
  edit_.reset();
}

Table MemoryRecordSource::Release() {
  // The table is moved out first because Close replaces `table_` with an empty one.
  Table table = std::move(table_);
  Close();
  return table;
}

std::optional<FieldSizes> MemoryRecordSource::SizesOfFields(int fields) const {
  if (!open_) return std::nullopt;
  return table_.SizesOfFields(static_cast<std::size_t>(std::max(fields, 0)));
}

int MemoryRecordSource::FieldCount() const { return static_cast<int>(table_.FieldCount()); }

std::string MemoryRecordSource::FieldDisplayName(int field) const {
  RequireField(field);
  return table_.FieldNames()[static_cast<std::size_t>(field)];
}

std::string MemoryRecordSource::FieldText(int field) const {
  RequireField(field);
  return ValueText(CellValue(current_, field), formats_);
}

Value MemoryRecordSource::FieldValue(int field) const {
  RequireField(field);
  return CellValue(current_, field);
}

int MemoryRecordSource::RecordCount() const {
  RequireOpen();
  // A table without fields counts as having no records, whatever `order_` holds.
  if (table_.FieldCount() == 0) return 0;
  return static_cast<int>(order_.size()) + (edit_ && edit_->appended ? 1 : 0);
}

void MemoryRecordSource::MoveFirst() {
  RequireOpen();
  Post();
  current_ = RecordCount() > 0 ? 0 : -1;
}

void MemoryRecordSource::MoveNext() {
  RequireOpen();
  Post();
  // On the last record the cursor stays put, so a loop has to end by RecordCount.
  if (current_ + 1 < RecordCount()) ++current_;
}

std::string MemoryRecordSource::SheetName() const { return open_ ? table_.SheetName() : ""; }

std::optional<FileIdentity> MemoryRecordSource::OpenedFile() const {
  return open_ ? table_.File() : std::nullopt;
}

int MemoryRecordSource::CurrentRecord() const { return current_; }

void MemoryRecordSource::MoveTo(int record) {
  RequireOpen();
  Post();
  const int count = RecordCount();
  current_ = count == 0 ? -1 : std::clamp(record, 0, count - 1);
}

Value MemoryRecordSource::CellValue(int record, int field) const {
  RequireField(field);
  // The pending edit comes first. An appended record has no entry in `order_` yet, so its values
  // can be found only here.
  if (edit_ && record == current_) return edit_->values[static_cast<std::size_t>(field)];
  if (record < 0 || record >= static_cast<int>(order_.size())) return {};
  const std::uint32_t row = order_[static_cast<std::size_t>(record)];
  if (!edited_.empty()) {
    if (const auto found = edited_.find(row); found != edited_.end()) {
      return found->second[static_cast<std::size_t>(field)];
    }
  }
  return table_.Cell(row, static_cast<std::size_t>(field));
}

std::vector<Value> MemoryRecordSource::StoredValues(int record) const {
  std::vector<Value> values(table_.FieldCount());
  for (int field = 0; field < FieldCount(); ++field) {
    values[static_cast<std::size_t>(field)] = CellValue(record, field);
  }
  return values;
}

std::string MemoryRecordSource::CellText(int record, int field) const {
  return ValueText(CellValue(record, field), formats_);
}

void MemoryRecordSource::SetFieldValue(int field, Value value) {
  // Checked before anything else, so that a bad field number does not append a record.
  RequireField(field);
  if (current_ < 0) AppendRecord();
  if (!edit_) edit_ = PendingEdit{StoredValues(current_), false, false};
  Value& slot = edit_->values[static_cast<std::size_t>(field)];
  if (slot != value) {
    slot = std::move(value);
    // Stays set even if a later call restores the old value; Post then still stores the record.
    edit_->changed = true;
  }
}

void MemoryRecordSource::AppendRecord() {
  RequireOpen();
  Post();
  edit_ = PendingEdit{std::vector<Value>(table_.FieldCount()), true, false};
  // RecordCount now includes the pending record: with three stored records it gives 4, so the
  // cursor goes to 3.
  current_ = RecordCount() - 1;
}

void MemoryRecordSource::Post() {
  if (!edit_) return;
  PendingEdit edit = std::move(*edit_);
  // Cleared before the calls to RecordCount below, which would otherwise still count the appended
  // record.
  edit_.reset();
  if (!edit.changed) {
    if (edit.appended) current_ = RecordCount() > 0 ? RecordCount() - 1 : -1;
    return;
  }
  // The cursor of an appended record equals the old size of `order_`, so after this push it
  // indexes the new entry.
  if (edit.appended) order_.push_back(nextAddedRow_++);
  edited_[order_[static_cast<std::size_t>(current_)]] = std::move(edit.values);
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
  const auto position = order_.begin() + current_;
  // The row number is read through `position`, so this must precede the erase that invalidates it.
  edited_.erase(*position);
  order_.erase(position);
  const int count = RecordCount();
  // Deleting record 2 of five leaves the cursor on 2, now the next record; deleting record 4 moves
  // it to 3, and deleting a sole record gives -1.
  if (current_ >= count) current_ = count - 1;
}

void MemoryRecordSource::RequireOpen() const {
  if (!open_) throw Failure(FailureKind::ClosedDataset, {name_});
}

void MemoryRecordSource::RequireField(int field) const {
  if (field < 0 || field >= FieldCount()) {
    throw Failure(FailureKind::ListIndexOutOfBounds, {std::to_string(field)});
  }
}

std::unique_ptr<RecordSource> MemoryRecordSource::ReadingView() const {
  return std::make_unique<RecordAt>(*this, 0);
}

}  // namespace merrowin
