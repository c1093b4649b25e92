/*
 * Checks how sparsely set cells become a table of named fields and records. Cells go into a
 * TableBuilder by row and column, Build consumes the builder, and the finished Table is then only
 * read. The first used row supplies the field names, so a sheet row r below a header in row 0
 * comes back as record r - 1. Reading an empty cell, or one outside the box, gives an empty Value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "source/Table.h"

namespace merrowin {
namespace {

TEST(Table, FarCornersMakeTheBoxWithoutStoringIt) {
  TableBuilder builder;
  builder.Set(0, 0, std::string("名称"));
  builder.Set(65535, 255, 7.5);
  const Table table = std::move(builder).Build();
  // Columns 0 to 255 make 256 fields, while rows 0 to 65535 make 65535 records because row 0 is
  // the header.
  ASSERT_EQ(table.FieldCount(), 256u);
  ASSERT_EQ(table.RecordCount(), 65535u);
  EXPECT_EQ(table.FieldNames()[0], "名称");
  // Generated names count from 1 over the unnamed fields. Field 0 has its own text, so field 1 is
  // the first to need a number.
  EXPECT_EQ(table.FieldNames()[1], "COLUMN1");
  EXPECT_EQ(table.FieldNames()[255], "COLUMN255");
  EXPECT_EQ(table.Cell(65534, 255), Value(7.5));
  EXPECT_EQ(table.Cell(65534, 254), Value());
  EXPECT_EQ(table.Cell(0, 0), Value());
  EXPECT_EQ(table.Cell(65535, 0), Value());  // past the last record
  EXPECT_EQ(table.Cell(0, 256), Value());    // past the last field
}

TEST(Table, EveryKindOfValueComesBackAsItWent) {
  const std::vector<Value> values = {std::string("北京"),
                                     116.4074,
                                     Currency{-12345},
                                     DateTime{45366.5},
                                     true,
                                     false,
                                     -0.0,
                                     Value()};
  TableBuilder builder;
  for (std::uint32_t column = 0; column < values.size(); ++column) {
    builder.Set(0, column, std::string("h") + std::to_string(column));
    builder.Set(1, column, values[column]);
  }
  builder.Set(2, 0, std::string("next"));  // keeps the record whose last cell is empty
  const Table table = std::move(builder).Build();
  ASSERT_EQ(table.RecordCount(), 2u);
  for (std::size_t column = 0; column < values.size(); ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(table.Cell(0, column), values[column]);
  }
  // -0.0 compares equal to 0.0, so the loop above would not notice a lost sign.
  EXPECT_TRUE(std::signbit(std::get<double>(table.Cell(0, 6))));
}

// The box starts at the smallest row and column set, here row 1 and column 1. Row 1 is therefore
// the header, and the cell at (3, 2) is read back as Cell(1, 1).
TEST(Table, CellsInAnyOrderAndTheLastValueForACellWins) {
  TableBuilder builder;
  builder.Set(3, 2, 1.0);
  builder.Set(1, 1, std::string("h"));
  builder.Set(2, 1, std::string("first"));
  builder.Set(3, 2, 2.0);
  builder.Set(2, 1, std::string("second"));
  builder.Set(2, 1, std::string());  // an empty value never clears a cell
  builder.Set(1, 2, 5.0);            // a number header reads as its text
  const Table table = std::move(builder).Build();
  ASSERT_EQ(table.FieldNames(), (std::vector<std::string>{"h", "5"}));
  ASSERT_EQ(table.RecordCount(), 2u);
  EXPECT_EQ(table.Cell(0, 0), Value(std::string("second")));
  EXPECT_EQ(table.Cell(1, 1), Value(2.0));
  EXPECT_EQ(table.Cell(1, 0), Value());
}

TEST(Table, PooledTextsAreSharedAndEmptyOnesLeaveNoCell) {
  TableBuilder builder;
  const auto shared = builder.PoolText("同");
  const auto empty = builder.PoolText("");
  builder.SetPooledText(0, 0, shared);
  builder.SetPooledText(1, 0, shared);
  // The empty text stores nothing at row 2, yet the row still counts as record 1 because row 3
  // lies below it.
  builder.SetPooledText(2, 0, empty);
  builder.SetPooledText(3, 0, shared);
  const Table table = std::move(builder).Build();
  ASSERT_EQ(table.RecordCount(), 3u);
  EXPECT_EQ(table.Cell(0, 0), Value(std::string("同")));
  EXPECT_EQ(table.Cell(1, 0), Value());
  EXPECT_EQ(table.Cell(2, 0), Value(std::string("同")));
}

TEST(Table, EmptySheetHasNoFieldsAndNoRecords) {
  const Table table = TableBuilder().Build();
  EXPECT_EQ(table.FieldCount(), 0u);
  EXPECT_EQ(table.RecordCount(), 0u);
  EXPECT_EQ(table.Cell(0, 0), Value());
}

TEST(Table, GivenFieldsKeepEmptyRecords) {
  // Six row-major values over two fields make three records, and the third value lands in record
  // 1, field 0. The last record counts although both its cells are empty.
  const Table table = MakeTable({"a", "b"}, {Value(), Value(), 1.0, Value(), Value(), Value()});
  ASSERT_EQ(table.RecordCount(), 3u);
  EXPECT_EQ(table.Cell(1, 0), Value(1.0));
  EXPECT_EQ(table.Cell(2, 1), Value());
}

// Names collide without regard to case but keep their own letters: "name" becomes "name_1", which
// then pushes "NAME_1" to "NAME_1_1". The last "Name" finds number 1 taken and gets 2.
TEST(UniqueFieldNames, EmptyAndRepeatedNames) {
  EXPECT_EQ(
      UniqueFieldNames({"", "Name", "name", "", "NAME_1", "Name"}),
      (std::vector<std::string>{"COLUMN1", "Name", "name_1", "COLUMN2", "NAME_1_1", "Name_2"}));
}

}  // namespace
}  // namespace merrowin
