/*
 * Builds small BIFF workbook streams in memory, record by record, and checks what ReadBiffStream
 * makes of them. Builder writes fields, Record() and Cell() wrap them, and Workbook() adds the
 * globals and a sheet around the cells under test. Open() reads such a stream into a
 * MemoryRecordSource and reduces it to one value or one failure text, which the tables compare.
 * The expected offsets depend on the exact sizes Workbook() produces, so a change to its layout
 * shifts them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <ostream>
#include <string>
#include <vector>

#include "source/Failure.h"
#include "source/MemoryRecordSource.h"
#include "source/xls/XlsReader.h"
#include "../core/RecordedProgress.h"

namespace merrowin {
namespace {

using Bytes = std::vector<std::byte>;

// Appends little-endian fields; each call returns the builder itself, so that a body can be
// written as one chain.
struct Builder {
  Bytes bytes;
  // Keeps only the low 8 bits, which lets U16 pass its value unsplit: 0x1234 becomes 34 12.
  Builder& U8(unsigned v) {
    bytes.push_back(static_cast<std::byte>(v & 0xFF));
    return *this;
  }
  Builder& U16(unsigned v) { return U8(v).U8(v >> 8); }
  Builder& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  // Takes the bits of the double, low half first: 1.0 gives four zero bytes, then 00 00 F0 3F.
  Builder& F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
  }
  Builder& Text(const std::string& latin1) {  // 8-bit XLUnicodeString
    // The character count takes two bytes and the flag byte 0 means one byte per character, so "h"
    // takes four bytes in all.
    U16(static_cast<unsigned>(latin1.size())).U8(0);
    for (const char c : latin1) U8(static_cast<unsigned char>(c));
    return *this;
  }
};

// The 4-byte header holds type and body length. The length is taken from the body, so damage is
// made by shortening the body or cutting the finished stream, not by a false length.
Bytes Record(std::uint16_t type, const Builder& body) {
  Builder out;
  out.U16(type).U16(static_cast<unsigned>(body.bytes.size()));
  out.bytes.insert(out.bytes.end(), body.bytes.begin(), body.bytes.end());
  return out.bytes;
}

// Row, column and XF index, all counted from 0, take 6 bytes before the rest. A NUMBER record is
// thus 4 + 6 + 8 = 18 bytes.
Bytes Cell(std::uint16_t type, unsigned row, unsigned column, unsigned xf, Builder rest) {
  Builder body;
  body.U16(row).U16(column).U16(xf);
  body.bytes.insert(body.bytes.end(), rest.bytes.begin(), rest.bytes.end());
  return Record(type, body);
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// XF 0 shows numbers plainly, XF 1 as a date (built-in 14), XF 2 as currency (built-in 7).
// The sheet holds the header "h" in A1 and then `cells`.
Bytes Workbook(const Bytes& cells, const Bytes& moreGlobals = {}) {
  auto bof = [](unsigned type) {
    return Record(0x0809, Builder().U16(0x0600).U16(type).U32(0).U32(0).U32(0));
  };
  // The sheet entry stores where the sheet's BOF starts, which depends on the length of the
  // globals themselves.
  auto globals = [&](std::uint32_t sheetOffset) {
    Builder sheetEntry;
    sheetEntry.U32(sheetOffset).U8(0).U8(0).U8(6).U8(0);
    for (const char c : std::string("Sheet1")) sheetEntry.U8(static_cast<unsigned char>(c));
    return Join({bof(0x0005), moreGlobals, Record(0x00E0, Builder().U16(0).U16(0)),
                 Record(0x00E0, Builder().U16(0).U16(14)), Record(0x00E0, Builder().U16(0).U16(7)),
                 Record(0x0085, sheetEntry), Record(0x000A, {})});
  };
  // A first pass with offset 0 only measures: the field is 4 bytes wide whatever its value, so the
  // second pass has the same length. Without extra globals that is 66.
  const auto offset = static_cast<std::uint32_t>(globals(0).size());
  return Join({globals(offset), bof(0x0010), Cell(0x0204, 0, 0, 0, Builder().Text("h")), cells,
               Record(0x000A, {})});
}

// The value in A2, or the failure's text.
struct Outcome {
  // Stays empty both for an empty cell and after a failure; the failure text tells the two apart.
  Value value;
  std::string failure;
  friend bool operator==(const Outcome&, const Outcome&) = default;
  // Lets a failed comparison print something readable; of the value it shows only the index of its
  // kind.
  friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "value kind " << outcome.value.index() << ", failure \"" << outcome.failure
               << "\"";
  }
};

Outcome Open(const Bytes& stream) {
  MemoryRecordSource source("mainCore");
  try {
    source.Open(detail::ReadBiffStream(stream, "t.xls"));
  } catch (const Failure& failure) {
    return {Value{}, failure.what()};
  }
  // A sheet without records gives the same outcome as an empty cell, so the tables expect Value{}
  // for both.
  if (source.RecordCount() == 0) return {};
  return {source.CellValue(0, 0), ""};
}

// RK packs an integer above two flag bits: bit 1 marks an integer, bit 0 a division by 100. For
// 250 with x100 this is 1000 | 3 = 1003, read back as 2.5. The cast to unsigned comes before the
// shift so that negative values keep their bits.
std::uint32_t RkInt(int value, bool x100) {
  return (static_cast<std::uint32_t>(value) << 2) | 2u | (x100 ? 1u : 0u);
}

TEST(CellRecords, Values) {
  struct Row {
    const char* name;
    Bytes cells;
    Value expected;
  };
  // The eight result bytes are a double unless the last two are FF FF; then the first byte gives
  // the kind: 0 text, 1 boolean, 2 error, 3 empty text. Text follows in a STRING record of its
  // own.
  auto formula = [](std::initializer_list<int> result) {
    Builder body;
    for (const int b : result) body.U8(static_cast<unsigned>(b));
    return Cell(0x0006, 1, 0, 0, body.U16(0).U32(0).U16(0));
  };
  // May stand between a formula and its STRING record, and must not break the link between them.
  const Bytes shrfmla = Record(0x04BC, Builder().U32(0));
  // An RK without bit 1 holds the upper 30 bits of a double: 0x3FE00000 is 0.5, and 0x40590001 is
  // 100 divided by 100. Currency counts ten-thousandths, so -1.23455 becomes -12346 after
  // rounding. In the chart row, the inner end record must close only the chart; the cell after it
  // still belongs to the sheet.
  const Row rows[] = {
      {"NUMBER", Cell(0x0203, 1, 0, 0, Builder().F64(116.3975)), 116.3975},
      {"NUMBER as a date", Cell(0x0203, 1, 0, 1, Builder().F64(45366.25)), DateTime{45366.25}},
      {"NUMBER as currency", Cell(0x0203, 1, 0, 2, Builder().F64(-1.23455)), Currency{-12346}},
      {"NUMBER through an XF that does not exist", Cell(0x0203, 1, 0, 99, Builder().F64(2)), 2.0},
      {"RK integer", Cell(0x027E, 1, 0, 0, Builder().U32(RkInt(-7, false))), -7.0},
      {"RK integer / 100", Cell(0x027E, 1, 0, 0, Builder().U32(RkInt(12345, true))), 123.45},
      {"RK double", Cell(0x027E, 1, 0, 0, Builder().U32(0x3FE00000)), 0.5},
      {"RK double / 100", Cell(0x027E, 1, 0, 0, Builder().U32(0x40590001)), 1.0},
      {"BOOLERR true", Cell(0x0205, 1, 0, 0, Builder().U8(1).U8(0)), true},
      {"BOOLERR false", Cell(0x0205, 1, 0, 0, Builder().U8(0).U8(0)), false},
      {"#NULL!", Cell(0x0205, 1, 0, 0, Builder().U8(0x00).U8(1)), "#NULL!"},
      {"#DIV/0!", Cell(0x0205, 1, 0, 0, Builder().U8(0x07).U8(1)), "#DIV/0!"},
      {"#VALUE!", Cell(0x0205, 1, 0, 0, Builder().U8(0x0F).U8(1)), "#VALUE!"},
      {"#REF!", Cell(0x0205, 1, 0, 0, Builder().U8(0x17).U8(1)), "#REF!"},
      {"#NAME?", Cell(0x0205, 1, 0, 0, Builder().U8(0x1D).U8(1)), "#NAME?"},
      {"#NUM!", Cell(0x0205, 1, 0, 0, Builder().U8(0x24).U8(1)), "#NUM!"},
      {"#N/A", Cell(0x0205, 1, 0, 0, Builder().U8(0x2A).U8(1)), "#N/A"},
      {"LABEL", Cell(0x0204, 1, 0, 0, Builder().Text("abc")), "abc"},
      {"RSTRING", Cell(0x00D6, 1, 0, 0, Builder().Text("rich").U16(1).U32(0)), "rich"},
      {"empty LABEL is an empty cell", Cell(0x0204, 1, 0, 0, Builder().Text("")), Value{}},
      {"BLANK", Cell(0x0201, 1, 0, 0, {}), Value{}},
      {"formula number", formula({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), 1.0},
      {"formula text after SHRFMLA",
       Join({formula({0, 0, 0, 0, 0, 0, 0xFF, 0xFF}), shrfmla,
             Record(0x0207, Builder().Text("shared"))}),
       "shared"},
      {"formula text without its STRING record",
       Join({formula({0, 0, 0, 0, 0, 0, 0xFF, 0xFF}), Cell(0x0203, 1, 1, 0, Builder().F64(1))}),
       Value{}},
      {"STRING without a formula", Record(0x0207, Builder().Text("stray")), Value{}},
      {"formula boolean", formula({1, 0, 1, 0, 0, 0, 0xFF, 0xFF}), true},
      {"formula error", formula({2, 0, 0x2A, 0, 0, 0, 0xFF, 0xFF}), "#N/A"},
      {"formula empty text", formula({3, 0, 0, 0, 0, 0, 0xFF, 0xFF}), Value{}},
      {"later record for the same cell wins",
       Join({Cell(0x0203, 1, 0, 0, Builder().F64(1)), Cell(0x0203, 1, 0, 0, Builder().F64(2))}),
       2.0},
      {"cells of an embedded chart are not the sheet's",
       Join({Record(0x0809, Builder().U16(0x0600).U16(0x0020)),
             Cell(0x0203, 1, 0, 0, Builder().F64(9)), Record(0x000A, {}),
             Cell(0x0203, 1, 0, 0, Builder().F64(3))}),
       3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The empty text matters as much as the value: a failure also leaves Value{}, which some rows
    // expect.
    EXPECT_EQ(Open(Workbook(row.cells)), (Outcome{row.expected, ""}));
  }
}

TEST(CellRecords, MulRkFillsARun) {
  MemoryRecordSource source("mainCore");
  // One record carries row and first column, then an XF and RK pair per cell, and the last column
  // at the end. Each cell is formatted by its own XF: number, date and currency.
  Builder run;
  run.U16(1)
      .U16(0)
      .U16(0)
      .U32(RkInt(1, false))
      .U16(1)
      .U32(RkInt(45366, false))
      .U16(2)
      .U32(RkInt(250, true));
  // The closing 2 is the last column, 0 + 3 cells - 1.
  source.Open(detail::ReadBiffStream(Workbook(Record(0x00BD, run.U16(2))), "t.xls"));
  ASSERT_EQ(source.RecordCount(), 1);
  EXPECT_EQ(source.CellValue(0, 0), Value(1.0));
  EXPECT_EQ(source.CellValue(0, 1), Value(DateTime{45366}));
  // 250 / 100 = 2.5, which is 25000 ten-thousandths.
  EXPECT_EQ(source.CellValue(0, 2), Value(Currency{25000}));
}

TEST(CellRecords, DamageIsReportedWithItsOffset) {
  struct Row {
    const char* name;
    Bytes cells;
    // Extra records placed right after the globals' BOF, so the first of them starts at offset 20.
    Bytes globals;
    // Empty where the stream must be accepted, as for column 255, the last valid one. The text row
    // ends at 114: its record starts at 100 and has a 4-byte header and a 10-byte body.
    std::string message;
  };
  // The sheet's cells start after the globals (66 bytes), the sheet BOF (20) and A1 (14); a
  // field that does not fit is reported where the record's body ends.
  const Row rows[] = {
      {"NUMBER cut short",
       Cell(0x0203, 1, 0, 0, Builder().U32(0)),
       {},
       "\"t.xls\" is damaged: a number cell is cut short at offset 100"},
      {"cell header cut short",
       Record(0x027E, Builder().U16(1)),
       {},
       "\"t.xls\" is damaged: a cell record is cut short at offset 100"},
      {"column 256",
       Cell(0x0203, 1, 256, 0, Builder().F64(1)),
       {},
       "\"t.xls\" is damaged: a cell lies beyond the last column at offset 100"},
      {"column 255 is the last", Cell(0x0203, 1, 255, 0, Builder().F64(1)), {}, ""},
      {"MULRK past column 255",
       Record(0x00BD, Builder().U16(1).U16(255).U16(0).U32(2).U16(0).U32(2).U16(256)),
       {},
       "\"t.xls\" is damaged: a cell lies beyond the last column at offset 100"},
      {"missing shared string",
       Cell(0x00FD, 1, 0, 0, Builder().U32(0)),
       {},
       "\"t.xls\" is damaged: a cell refers to a missing shared string at offset 100"},
      {"text cut short",
       Cell(0x0204, 1, 0, 0, Builder().U16(5).U8(0).U8('a')),
       {},
       "\"t.xls\" is damaged: a text cell is cut short at offset 114"},
      {"XF cut short",
       {},
       Record(0x00E0, Builder().U8(1)),
       "\"t.xls\" is damaged: a cell format record is cut short at offset 20"},
      {"FILEPASS", {}, Record(0x002F, Builder().U16(0)), "\"t.xls\" is protected by a password"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Open(Workbook(row.cells, row.globals)).failure, row.message);
  }
}

TEST(CellRecords, SubstreamEndingBeforeItsEndRecordIsDamage) {
  const Bytes whole = Workbook(Cell(0x0203, 1, 0, 0, Builder().F64(1)));
  // Four bytes are one whole end record, a header without a body. The cut falls on a record
  // boundary, so only the missing end can give the damage away.
  const Bytes sheetCut(whole.begin(), whole.end() - 4);  // without the sheet's EOF
  EXPECT_EQ(Open(sheetCut).failure, "\"t.xls\" is damaged: a worksheet ends before its end "
                                    "record at offset " + std::to_string(sheetCut.size()));
  // The globals alone, their EOF dropped: the sheet they point at is not there either.
  const Bytes globals = Workbook({});
  // 20 + 24 + 18 = 62, the place where the globals' own end record began.
  const std::size_t globalsEnd = 20 + 3 * 8 + 4 + 14;  // BOF, three XFs, BOUNDSHEET
  const Bytes globalsCut(globals.begin(), globals.begin() + static_cast<std::ptrdiff_t>(globalsEnd));
  EXPECT_EQ(Open(globalsCut).failure, "\"t.xls\" is damaged: the workbook globals end before "
                                      "their end record at offset " + std::to_string(globalsEnd));
}

TEST(CellRecords, StreamCutInsideARecord) {
  Bytes stream = Workbook(Cell(0x0203, 1, 0, 0, Builder().F64(1)));
  // The stream shrinks from 122 to 112 bytes while the NUMBER record at 100 still claims to reach
  // 118. The failure names the start of that record.
  stream.resize(stream.size() - 4 - 6);  // drop the EOF and part of the NUMBER
  EXPECT_EQ(Open(stream).failure,
            "\"t.xls\" is damaged: a record runs past the end of the stream at offset 100");
}

TEST(CellRecords, ProgressHearsTheSheetsBytesOncePerStep) {
  Bytes cells;
  // 40000 cells of 18 bytes make 720000 bytes, enough for several reports, and the row number
  // still fits its 16-bit field.
  for (unsigned row = 1; row <= 40000; ++row) {
    const Bytes cell = Cell(0x0203, row, 0, 0, Builder().F64(row));
    cells.insert(cells.end(), cell.begin(), cell.end());
  }
  const Bytes stream = Workbook(cells);
  // From the sheet's BOF on: past the globals, which end where an empty sheet's BOF, header
  // cell and EOF (38 bytes) begin.
  const std::uint64_t sheetBytes = stream.size() - (Workbook({}).size() - 38);
  testing::RecordedProgress progress;
  EXPECT_EQ(detail::ReadBiffStream(stream, "t.xls", &progress).RecordCount(), 40000u);
  ASSERT_GE(progress.reports.size(), 2u);
  // The first report comes with nothing done yet, so the total is known from the start. It counts
  // the sheet alone: 720000 + 38 bytes.
  EXPECT_EQ(progress.reports.front(), std::make_pair(std::uint64_t{0}, sheetBytes));
  // A report comes with the first record at or past each step; NUMBER records are 18 bytes.
  for (std::size_t i = 1; i < progress.reports.size(); ++i) {
    const auto [done, total] = progress.reports[i];
    EXPECT_EQ(total, sheetBytes);
    // Each step is measured from the previous report, not from multiples of kProgressBytes, so an
    // overshoot carries over to the next one.
    EXPECT_GE(done, progress.reports[i - 1].first + kProgressBytes);
    EXPECT_LT(done, progress.reports[i - 1].first + kProgressBytes + 18);
  }
  // No report may be missing at the end: less than a step and one record lie after the last.
  EXPECT_GT(progress.reports.back().first + kProgressBytes + 18, sheetBytes);
}

}  // namespace
}  // namespace merrowin
