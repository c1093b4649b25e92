#pragma once

#include <memory>
#include <optional>
#include <string>

#include "source/FieldSizes.h"
#include "source/FileIdentity.h"
#include "source/Value.h"

namespace merrowin {

// Ordered, named fields and a cursor over records whose values are read as text.
class RecordSource {
 public:
  virtual ~RecordSource() = default;

  // Number of fields; 0 while closed.
  virtual int FieldCount() const = 0;
  // The field's display name; fails with the index error outside 0 … FieldCount() − 1.
  virtual std::string FieldDisplayName(int field) const = 0;
  // The value text of the field in the current record; fails like FieldDisplayName.
  virtual std::string FieldText(int field) const = 0;
  // The value of the field in the current record, of whatever kind the cell holds; fails like
  // FieldDisplayName.
  virtual Value FieldValue(int field) const = 0;
  // Number of records; fails on a closed source.
  virtual int RecordCount() const = 0;
  // Completes an open edit, then makes the first record current; fails on a closed source.
  virtual void MoveFirst() = 0;
  // Completes an open edit, then moves on; the last record stays current at the end.
  virtual void MoveNext() = 0;
  // Makes record `record`, counted from 0, current as MoveFirst and MoveNext would; a source
  // that can go there directly does.
  virtual void MoveTo(int record) {
    MoveFirst();
    for (int i = 0; i < record; ++i) MoveNext();
  }
  // The name of the worksheet the records were read from, as the workbook spells it; empty
  // when they came from no worksheet.
  virtual std::string SheetName() const { return {}; }
  // The file the records were read from, when they came from one.
  virtual std::optional<FileIdentity> OpenedFile() const { return std::nullopt; }
  // What fields 0 … fields − 1 hold over all records, when the source can tell without reading
  // them; nothing otherwise.
  virtual std::optional<FieldSizes> SizesOfFields(int) const { return std::nullopt; }
  // A cursor of its own over these records, which another thread may move and read while this
  // source is neither changed nor moved; none when the source has no such thing.
  virtual std::unique_ptr<RecordSource> ReadingView() const { return nullptr; }
};

}  // namespace merrowin
