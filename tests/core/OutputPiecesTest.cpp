/*
 * Checks the parts a document is put together from: the type picked for a field, the schema and
 * the values written under it, the colours with their legend, the lookup of a column from typed
 * text, and the plan of folders and looks. The parts are called directly and their exact text or
 * sequences compared, so a change in escaping, order or wording shows here before it reaches a
 * whole document. Where records are needed, a MemoryRecordSource is filled and, for the schema
 * values, moved by the test itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "Tables.h"
#include "conversion/ColumnChoice.h"
#include "conversion/DocumentPlan.h"
#include "conversion/FieldTypes.h"
#include "conversion/LookStyles.h"

namespace merrowin {
namespace {

using ::testing::ElementsAre;
using testing::Fill;

// The type only widens as cells are added: Int gives way to Double, and a text, date or boolean
// forces String, which a later number does not undo (1, "2", 3 is String). Empty cells change
// nothing, but a column with nothing else ends as String.
TEST(FieldTypes, TheWidestTypeAnyCellNeeds) {
  struct Row {
    const char* name;
    std::vector<Value> cells;
    FieldType expected;
  };
  // Int reaches to both ends of the signed 32-bit range; one more, 2147483648, needs Double.
  // Currency counts in ten-thousandths, so Currency{10000} is the whole amount 1 and is still
  // Double: the kind of cell decides, not its value.
  const Row rows[] = {
      {"whole numbers", {1.0, -3.0, Value{}}, FieldType::Int},
      {"largest int", {2147483647.0, -2147483648.0}, FieldType::Int},
      {"beyond 32 bits", {1.0, 2147483648.0}, FieldType::Double},
      {"a fraction", {1.0, 2.5}, FieldType::Double},
      {"an amount", {1.0, Currency{10000}}, FieldType::Double},
      {"a text among numbers", {1.0, std::string("2"), 3.0}, FieldType::String},
      {"a date", {DateTime{45413}}, FieldType::String},
      {"a boolean", {true}, FieldType::String},
      {"nothing filled", {Value{}, Value{}}, FieldType::String},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A reading gathers what it has been given, so a column needs a fresh one.
    FieldTypeReading reading;
    for (const Value& cell : row.cells) reading.Add(cell);
    EXPECT_EQ(reading.Type(), row.expected);
  }
}

// The schema's name is also its id, and the values refer to it as "#fields", so BuildSchema and
// the writer must be given the same name.
TEST(FieldTypes, SchemaAndValues) {
  MemoryRecordSource source;
  Fill(source, {"人口", "类别", "面积"}, {{1500.0, std::string("<市> \"甲\"\r"), 2.5}, {Value{}, Value{}, Value{}}});
  const std::vector<FieldType> types = {FieldType::Int, FieldType::String, FieldType::Double};
  // A field name lands in an attribute, where a double quote would end the value; hence &quot;
  // here, while the quotes in a cell's text further down stay as they are.
  EXPECT_EQ(BuildSchema("fields", {"人口", "类\"别", "面积"}, types),
            "<Schema name=\"fields\" id=\"fields\"><SimpleField type=\"int\" name=\"人口\"/>"
            "<SimpleField type=\"string\" name=\"类&quot;别\"/>"
            "<SimpleField type=\"double\" name=\"面积\"/></Schema>");
  // A comma as the locale's decimal separator stays in the table, never in a number field.
  source.SetLocaleFormats({","});
  source.MoveFirst();
  const ExtendedDataWriter writer("fields", {"人口", "类别", "面积"}, types);
  std::string out;
  writer.Append(out, ReadPlace(source, 0, 3), source);
  EXPECT_EQ(out,
            "<ExtendedData><SchemaData schemaUrl=\"#fields\"><SimpleData name=\"人口\">1500"
            "</SimpleData><SimpleData name=\"类别\">&lt;市&gt; \"甲\"&#13;</SimpleData>"
            "<SimpleData name=\"面积\">2.5</SimpleData></SchemaData></ExtendedData>");
  // Empty numbers are left out; an empty text is a text.
  source.MoveNext();
  // Append adds to the end of the string, so the first record has to be cleared away.
  out.clear();
  writer.Append(out, ReadPlace(source, 1, 3), source);
  EXPECT_EQ(out,
            "<ExtendedData><SchemaData schemaUrl=\"#fields\"><SimpleData name=\"类别\">"
            "</SimpleData></SchemaData></ExtendedData>");
}

// Values past the end of the palette start again at its first colour and are told apart by icon
// scale: value kPaletteSize looks like value 0 in another size, and value 2 * kPaletteSize has yet
// another.
TEST(LookStyles, PaletteColoursAreDistinctThenScalesChange) {
  std::set<std::string> colours;
  for (std::size_t i = 0; i < kPaletteSize; ++i) {
    const ValueColor color = ColorOfValue(i);
    colours.insert(color.kml);
    EXPECT_EQ(color.scale, 1);
    EXPECT_EQ(color.kml.substr(0, 2), "ff");
  }
  // The set drops duplicates, so the sizes agree only if no two colours are the same.
  EXPECT_EQ(colours.size(), kPaletteSize);
  // KML writes the channels the other way round.
  EXPECT_EQ(ColorOfValue(0).html, "#CC6677");
  // KML order is alpha, blue, green, red: #CC6677 becomes ff for opaque, then 77, 66, cc.
  EXPECT_EQ(ColorOfValue(0).kml, "ff7766cc");
  EXPECT_EQ(ColorOfValue(kPaletteSize).kml, ColorOfValue(0).kml);
  EXPECT_NE(ColorOfValue(kPaletteSize).scale, 1);
  EXPECT_NE(ColorOfValue(2 * kPaletteSize).scale, ColorOfValue(kPaletteSize).scale);
}

// A legend row takes the colour of its value's position, the same index ColorOfValue is given.
// Values are escaped, and an empty one is shown as (空) so that its row can still be read.
TEST(LookStyles, LegendListsEachValueWithItsColour) {
  EXPECT_EQ(BuildLegend("类别", {"<甲>", ""}),
            "<table border=\"1\"><tr><th>类别</th><th>颜色</th></tr>"
            "<tr><td>&lt;甲&gt;</td><td><font color=\"#CC6677\">&#9632;</font> #CC6677</td></tr>"
            "<tr><td>(空)</td><td><font color=\"#332288\">&#9632;</font> #332288</td></tr>"
            "</table>");
}

// Numbers typed by the user count columns from 1 while the result counts from 0, so "4" gives 3
// and "1" gives 0.
TEST(ColumnChoice, ByHeaderThenLooselyThenByNumber) {
  const std::vector<std::string> names = {"名称", "Province Name", "3", "类 别"};
  struct Row {
    const char* name;
    const char* text;
    int expected;
  };
  const Row rows[] = {
      {"exact", "名称", 0},
      {"case and blanks ignored", "provincename", 1},
      {"ideographic space ignored", "类\xE3\x80\x80别", 3},
      {"a header that is a number wins", "3", 2},
      {"number", "4", 3},
      {"first number", "1", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ResolveColumn(row.text, names), row.expected);
  }
  // With four columns, 5 is just past the end and 0 just before the start. "1x" must not pass as
  // column 1: the whole text has to be a number.
  for (const char* bad : {"5", "0", "-1", "", "省份", "1x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THAT([&] { ResolveColumn(bad, names); },
                ::testing::ThrowsMessage<ColumnNotFound>(
                    "Column \"" + std::string(bad) +
                    "\" not found; the columns are: 名称, Province Name, 3, 类 别"));
  }
}

TEST(DocumentPlan, FoldersInFirstSeenOrderAndOneLookPerValue) {
  MemoryRecordSource source;
  Fill(source, {"名称", "省份", "类别"},
       {{std::string("a"), std::string("浙江"), std::string("甲")},
        {std::string("b"), Value{}, std::string("乙")},
        {std::string("c"), std::string("江苏"), std::string("甲")},
        {std::string("d"), std::string("浙江"), Value{}},
        {std::string("e"), Value{}, std::string("乙")}});
  // Field 1 makes the folders and field 2 the colours.
  const DocumentPlan plan = PlanDocument(source, true, 3, {1, 2, std::nullopt});
  EXPECT_THAT(plan.folderNames, ElementsAre("浙江", "(空)", "江苏"));
  // Records are grouped by folder and keep their sheet order within it: 0 and 3 in 浙江, 1 and 4 in
  // the unnamed folder, 2 in 江苏.
  EXPECT_THAT(plan.recordOrder, ElementsAre(0, 3, 1, 4, 2));
  // These are running ends in recordOrder: the second folder covers positions 2 and 3, from the
  // previous end up to but not including its own.
  EXPECT_THAT(plan.folderEnds, ElementsAre(2, 4, 5));
  // An empty colour value stays an empty text here, while the empty folder name has already become
  // (空).
  EXPECT_THAT(plan.colorValues, ElementsAre("甲", "乙", ""));
  // Indexed by record in sheet order, not by recordOrder, and looks count from 1: record 3 has the
  // empty category, the third value seen, so its look is 3.
  EXPECT_THAT(plan.lookOfRecord, ElementsAre(1, 2, 1, 3, 2));
  EXPECT_EQ(plan.looks.size(), 3u);
  EXPECT_THAT(plan.fieldTypes,
              ElementsAre(FieldType::String, FieldType::String, FieldType::String));
}

}  // namespace
}  // namespace merrowin
