/*
 * Exercises an in-memory table through its cursor: opening, moving, editing, appending and
 * deleting, plus the exact failure messages. Fill opens a source with field names and records, and
 * most checks then compare the whole table as one string. Edits stay pending on the current record
 * until a move or Post completes them, while Cancel, deleting the record or filling again discards
 * them.
 */
#include "source/MemoryRecordSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "source/Failure.h"
#include "Tables.h"

namespace merrowin {
namespace {

using ::testing::ThrowsMessage;
using ::testing::StrEq;
using testing::Fill;

// Joins the fields with commas and ends each record with a semicolon, as in "x,1;y,2;". CellText
// takes the record number, so the cursor and a pending edit are not disturbed.
std::string Texts(const MemoryRecordSource& source) {
  std::string out;
  for (int r = 0; r < source.RecordCount(); ++r) {
    for (int f = 0; f < source.FieldCount(); ++f) out += (f ? "," : "") + source.CellText(r, f);
    out += ";";
  }
  return out;
}

TEST(MemoryRecordSource, ClosedSourceFailsWithItsName) {
  MemoryRecordSource named("mainCore");
  MemoryRecordSource anonymous;
  const std::string closed = "Cannot perform this operation on a closed dataset";
  const std::function<void(RecordSource&)> operations[] = {
      [](RecordSource& s) { s.MoveFirst(); },
      [](RecordSource& s) { s.MoveNext(); },
      [](RecordSource& s) { (void)s.RecordCount(); },
  };
  // The "mainCore: " prefix appears just when the source was given a name.
  for (const auto& operation : operations) {
    EXPECT_THAT([&] { operation(named); }, ThrowsMessage<Failure>(StrEq("mainCore: " + closed)));
    EXPECT_THAT([&] { operation(anonymous); }, ThrowsMessage<Failure>(StrEq(closed)));
  }
  // Counting fields is allowed on a closed source and gives 0, so even index 0 is out of bounds.
  EXPECT_EQ(named.FieldCount(), 0);
  EXPECT_THAT([&] { (void)named.FieldText(0); },
              ThrowsMessage<Failure>(StrEq("List index out of bounds (0)")));
}

TEST(MemoryRecordSource, FieldIndexOutsideFailsWithTheIndex) {
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度"}, {{std::string("a"), 1.0, 2.0}});
  for (int index : {3, -1, 100}) {
    const std::string message = "List index out of bounds (" + std::to_string(index) + ")";
    EXPECT_THAT([&] { (void)source.FieldText(index); }, ThrowsMessage<Failure>(StrEq(message)));
    EXPECT_THAT([&] { (void)source.FieldDisplayName(index); }, ThrowsMessage<Failure>(StrEq(message)));
  }
  EXPECT_EQ(source.FieldDisplayName(2), "纬度");
}

TEST(MemoryRecordSource, CursorStopsOnTheLastRecord) {
  MemoryRecordSource source;
  Fill(source, {"n"}, {{1.0}, {2.0}});
  EXPECT_EQ(source.FieldText(0), "1");
  source.MoveNext();
  source.MoveNext();
  // Two moves already overshoot the two records; this one shows that the cursor still stays at
  // index 1.
  source.MoveNext();
  EXPECT_EQ(source.FieldText(0), "2");
  EXPECT_EQ(source.CurrentRecord(), 1);
  source.MoveFirst();
  EXPECT_EQ(source.FieldText(0), "1");
}

TEST(MemoryRecordSource, EditsArePostedByMovingAndDroppedByOpening) {
  MemoryRecordSource source;
  Fill(source, {"a", "b"}, {{std::string("x"), 1.0}, {std::string("y"), 2.0}});

  source.MoveTo(1);
  source.SetFieldValue(0, std::string("changed"));
  EXPECT_TRUE(source.Editing());
  EXPECT_EQ(source.FieldText(0), "changed");
  source.MoveFirst();  // completes the edit
  EXPECT_FALSE(source.Editing());
  EXPECT_EQ(Texts(source), "x,1;changed,2;");

  // The cursor is back on record 0, so cancelling must bring back its value 1.
  source.SetFieldValue(1, std::string("9"));
  source.Cancel();
  EXPECT_EQ(Texts(source), "x,1;changed,2;");

  source.SetFieldValue(1, std::string("lost"));
  Fill(source, {"a", "b"}, {{std::string("x"), 1.0}});
  EXPECT_FALSE(source.Editing());
  EXPECT_EQ(Texts(source), "x,1;");
}

TEST(MemoryRecordSource, AppendedRecordIsKeptOnlyWhenChanged) {
  MemoryRecordSource source;
  Fill(source, {"a", "b"}, {{std::string("x"), 1.0}});

  source.AppendRecord();
  EXPECT_EQ(source.RecordCount(), 2);
  EXPECT_EQ(source.CurrentRecord(), 1);
  source.MoveFirst();
  EXPECT_EQ(source.RecordCount(), 1) << "an untouched new record is dropped";

  source.AppendRecord();
  source.SetFieldValue(0, std::string("new"));
  // With a changed field, moving on keeps the new record. It is the last one, so the cursor stays
  // at index 1.
  source.MoveNext();
  EXPECT_EQ(Texts(source), "x,1;new,;");
  EXPECT_EQ(source.CurrentRecord(), 1);
}

TEST(MemoryRecordSource, EditingAnEmptyTableAppends) {
  MemoryRecordSource source;
  Fill(source, {"a"}, {});
  // An empty table has no current record, shown as -1, yet reading a field gives empty text
  // instead of failing.
  EXPECT_EQ(source.CurrentRecord(), -1);
  EXPECT_EQ(source.FieldText(0), "");
  source.SetFieldValue(0, std::string("first"));
  source.Post();
  EXPECT_EQ(Texts(source), "first;");
}

TEST(MemoryRecordSource, DeleteRecordKeepsACurrentRecord) {
  MemoryRecordSource source;
  Fill(source, {"a"}, {{1.0}, {2.0}, {3.0}});
  source.MoveTo(1);
  source.SetFieldValue(0, std::string("pending"));
  // The pending text goes away with its record, and the following record, 3, becomes current.
  // Deleting that last record then moves the cursor back to 1.
  source.DeleteRecord();
  EXPECT_EQ(Texts(source), "1;3;");
  EXPECT_EQ(source.FieldText(0), "3");
  source.DeleteRecord();
  EXPECT_EQ(source.FieldText(0), "1");
  source.DeleteRecord();
  EXPECT_EQ(source.RecordCount(), 0);
  EXPECT_EQ(source.CurrentRecord(), -1);
  source.DeleteRecord();  // nothing left: nothing happens
  EXPECT_EQ(source.RecordCount(), 0);
}

}  // namespace
}  // namespace merrowin
