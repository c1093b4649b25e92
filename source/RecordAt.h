#pragma once

#include <memory>
#include <optional>
#include <string>

#include "source/MemoryRecordSource.h"

namespace merrowin {

// Records of a memory source read through a cursor of their own, so that whoever reads them
// (the map, a worker building placemarks) leaves the source's own cursor where it is. Several
// may be read on several threads at once while the source is neither changed nor moved.
class RecordAt final : public RecordSource {
 public:
  RecordAt(const MemoryRecordSource& source, int record) : source_(source), record_(record) {}

  int FieldCount() const override { return source_.FieldCount(); }
  std::string FieldDisplayName(int field) const override { return source_.FieldDisplayName(field); }
  std::string FieldText(int field) const override { return source_.CellText(record_, field); }
  Value FieldValue(int field) const override { return source_.CellValue(record_, field); }
  int RecordCount() const override { return source_.RecordCount(); }
  void MoveFirst() override { record_ = 0; }
  void MoveNext() override { ++record_; }
  void MoveTo(int record) override { record_ = record; }
  std::string SheetName() const override { return source_.SheetName(); }
  std::optional<FileIdentity> OpenedFile() const override { return source_.OpenedFile(); }

 private:
  const MemoryRecordSource& source_;
  int record_;
};

}  // namespace merrowin
