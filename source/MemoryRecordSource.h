#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/LocaleFormats.h"
#include "source/RecordSource.h"
#include "source/Table.h"
#include "source/Value.h"

namespace merrowin {

// A record source held in memory: the table a workbook was read into, which the preview grid
// edits. Edits apply to the current record and stay pending until posted; moving the cursor
// posts them, opening or closing drops them. The table itself is never changed: records that
// were edited or added are kept beside it, so editing costs what is edited.
class MemoryRecordSource final : public RecordSource {
 public:
  // `name` prefixes the closed-source failure ("name: …"); empty means no prefix.
  explicit MemoryRecordSource(std::string name = {});

  // Replaces whatever was open by the table, first record current.
  void Open(Table table);
  // Drops everything, pending edit included.
  void Close();
  // Closes the source and hands back the table it was opened with; edits are not in it.
  Table Release();
  bool IsOpen() const { return open_; }
  const std::string& Name() const { return name_; }

  // The formats that value texts follow.
  void SetLocaleFormats(LocaleFormats formats) { formats_ = std::move(formats); }
  const LocaleFormats& Formats() const { return formats_; }

  int FieldCount() const override;
  std::string FieldDisplayName(int field) const override;
  std::string FieldText(int field) const override;
  Value FieldValue(int field) const override;
  int RecordCount() const override;
  void MoveFirst() override;
  void MoveNext() override;
  std::optional<FileIdentity> OpenedFile() const override;
  std::string SheetName() const override;
  // The table's, edits left out: they are few beside it.
  std::optional<FieldSizes> SizesOfFields(int fields) const override;
  // Reads cells by record, as CellValue and CellText do.
  std::unique_ptr<RecordSource> ReadingView() const override;

  // The current record, −1 when closed or without records.
  int CurrentRecord() const;
  // Completes an open edit, then makes `record` current (clamped to the records there are).
  void MoveTo(int record) override;
  // The value of any cell, a pending edit included, without moving the cursor.
  Value CellValue(int record, int field) const;
  // Value text of any cell, as FieldText would give it with that record current.
  std::string CellText(int record, int field) const;

  // Changes a field of the current record; opens an edit when none is open.
  void SetFieldValue(int field, Value value);
  // Opens an edit on a new empty record after the last one and makes it current; it is
  // dropped when completed untouched.
  void AppendRecord();
  // Saves a changed pending edit, drops an untouched one.
  void Post();
  // Drops the pending edit.
  void Cancel();
  bool Editing() const { return edit_.has_value(); }
  // True while the pending edit is a record appended by AppendRecord.
  bool AppendPending() const { return edit_ && edit_->appended; }
  // True once the pending edit holds a value that differs from the record's.
  bool EditChanged() const { return edit_ && edit_->changed; }
  // Deletes the current record (dropping its edit); the next one, or else the new last one,
  // becomes current.
  void DeleteRecord();

 private:
  struct PendingEdit {
    std::vector<Value> values;
    bool appended = false;
    bool changed = false;
  };

  void RequireOpen() const;
  void RequireField(int field) const;
  // The record's values as the table or an earlier edit left them.
  std::vector<Value> StoredValues(int record) const;

  std::string name_;
  LocaleFormats formats_;
  bool open_ = false;
  Table table_;
  // Which stored row each record shows: a row of the table, or beyond them one added later.
  std::vector<std::uint32_t> order_;
  std::unordered_map<std::uint32_t, std::vector<Value>> edited_;  // rows edited or added
  std::uint32_t nextAddedRow_ = 0;
  int current_ = -1;
  std::optional<PendingEdit> edit_;
};

}  // namespace merrowin
