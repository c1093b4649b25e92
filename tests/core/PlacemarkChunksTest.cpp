#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <string>
#include <thread>

#include "Tables.h"
#include "conversion/ConversionCommand.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

using testing::Fill;

// Records enough for several of the chunks the placemarks are built in.
constexpr int kRecords = 3000;

// A sheet whose records differ in every field, with texts to escape and a category that
// changes from record to record, so records of one folder come from every chunk.
void FillSheet(MemoryRecordSource& source) {
  std::vector<std::vector<Value>> rows;
  const char* categories[] = {"东 & 西", "<北>", "南"};
  for (int i = 0; i < kRecords; ++i) {
    rows.push_back({"地点 " + std::to_string(i), 100.0 + i * 0.001, 30.0 + i * 0.0005,
                    std::string(categories[i * 7 % 3]), i % 5 == 0 ? Value() : Value(i * 1.5)});
  }
  Fill(source, {"名称", "经度", "纬度", "类别", "数"}, std::move(rows), "sheet1");
}

// Fails reading any field of record `failAt`, as a damaged record would.
class FailingSource final : public RecordSource {
 public:
  FailingSource(MemoryRecordSource& source, int failAt) : source_(source), failAt_(failAt) {}
  int FieldCount() const override { return source_.FieldCount(); }
  std::string FieldDisplayName(int field) const override { return source_.FieldDisplayName(field); }
  std::string FieldText(int field) const override {
    if (source_.CurrentRecord() == failAt_) throw Failure(FailureKind::Worded, {"record " + std::to_string(failAt_)});
    return source_.FieldText(field);
  }
  Value FieldValue(int field) const override {
    FieldText(field);
    return source_.FieldValue(field);
  }
  int RecordCount() const override { return source_.RecordCount(); }
  void MoveFirst() override { source_.MoveFirst(); }
  void MoveNext() override { source_.MoveNext(); }
  void MoveTo(int record) override { source_.MoveTo(record); }
  std::string SheetName() const override { return source_.SheetName(); }

 private:
  MemoryRecordSource& source_;
  int failAt_;
};

// What building handed on before it ended, and the failure that ended it.
struct Built {
  std::vector<std::string> pieces;
  std::string failure;
};

// Builds the document; handing on piece `failingPiece` fails as a full disk would.
Built Build(const ConversionOptions& options, RecordSource& source, int failingPiece) {
  Built built;
  try {
    const DocumentPlan plan = PlanConversion(options, source);
    BuildConversionDocument(
        options, source,
        [&](std::string piece) {
          if (static_cast<int>(built.pieces.size()) == failingPiece) throw Failure(FailureKind::Worded, {"disk full"});
          built.pieces.push_back(std::move(piece));
        },
        nullptr, &plan);
  } catch (const Failure& failure) {
    built.failure = failure.what();
  }
  return built;
}

// The same on a thread allowed one processor, where every chunk is built on that thread.
Built BuildOnOneProcessor(const ConversionOptions& options, RecordSource& source,
                          int failingPiece) {
  Built built;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<unsigned>(sched_getcpu()), &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    built = Build(options, source, failingPiece);
  }).join();
  return built;
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

TEST(PlacemarkChunks, BuildTheSameBytesAsOneThreadInOrder) {
  struct Row {
    const char* name;
    KmlForm form;
    std::optional<int> folderColumn;
    int failAt;        // the record that fails; none beyond the last
    int failingPiece;  // the piece whose handing on fails; none when negative
    const char* failure;
  };
  const Row rows[] = {
      {"classic", KmlForm::Classic, std::nullopt, kRecords, -1, ""},
      {"standard", KmlForm::Standard, std::nullopt, kRecords, -1, ""},
      {"standard in folders", KmlForm::Standard, 3, kRecords, -1, ""},
      {"classic, late record fails", KmlForm::Classic, std::nullopt, 2500, -1, "record 2500"},
      {"folders, late record fails", KmlForm::Standard, 3, 2500, -1, "record 2500"},
      {"first record fails", KmlForm::Classic, std::nullopt, 0, -1, "record 0"},
      {"late piece cannot be written", KmlForm::Classic, std::nullopt, kRecords, 3, "disk full"},
  };
  MemoryRecordSource memory;
  FillSheet(memory);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConversionOptions options;
    options.workbookPath = "places.xls";
    options.form = row.form;
    options.folderColumn = row.folderColumn;
    FailingSource source(memory, row.failAt);
    const Built pooled = Build(options, source, row.failingPiece);
    const Built alone = BuildOnOneProcessor(options, source, row.failingPiece);
    EXPECT_EQ(pooled.failure, row.failure);
    EXPECT_EQ(alone.failure, row.failure);
    // Compared whole but not printed: a difference is megabytes of text.
    const std::string text = Joined(pooled.pieces);
    EXPECT_TRUE(text == Joined(alone.pieces));
    std::size_t placemarks = 0;
    for (std::size_t at = text.find("<Placemark>"); at != std::string::npos;
         at = text.find("<Placemark>", at + 1)) {
      ++placemarks;
    }
    if (row.failure[0] == '\0') {
      EXPECT_EQ(placemarks, static_cast<std::size_t>(kRecords));
      EXPECT_NE(text.find("</kml>"), std::string::npos);
    } else {
      // Only whole chunks before the failure were handed on; the first record's failure comes
      // before anything is.
      EXPECT_LT(placemarks, static_cast<std::size_t>(kRecords));
      if (row.failAt == 0) {
        EXPECT_TRUE(pooled.pieces.empty());
      }
    }
  }
}

// Records are read into the storage of records already built: one with a time and every field
// must leave nothing behind for a later one that has neither.
TEST(PlacemarkChunks, ReusedRecordsKeepNothingOfEarlierOnes) {
  std::vector<std::vector<Value>> rows;
  for (int i = 0; i < kRecords; ++i) {
    const bool bare = i % 3 == 0;
    rows.push_back({"地点 " + std::to_string(i), 100.0 + i * 0.001, 30.0,
                    bare ? Value() : Value(i * 2.5),
                    bare ? Value() : Value(std::string("2024-05-0") + std::to_string(1 + i % 9))});
  }
  MemoryRecordSource source;
  Fill(source, {"名称", "经度", "纬度", "人口", "时间"}, std::move(rows), "sheet1");
  ConversionOptions options;
  options.workbookPath = "places.xls";
  options.form = KmlForm::Standard;
  options.timeColumn = 4;
  const std::string text = Joined(Build(options, source, -1).pieces);

  int record = 0;
  for (std::size_t at = text.find("<Placemark>"); at != std::string::npos; ++record) {
    const std::size_t end = text.find("</Placemark>", at);
    const std::string placemark = text.substr(at, end - at);
    SCOPED_TRACE(placemark);
    const bool bare = record % 3 == 0;
    std::size_t fields = 0;
    for (std::size_t field = placemark.find("<SimpleData"); field != std::string::npos;
         field = placemark.find("<SimpleData", field + 1)) {
      ++fields;
    }
    // An empty cell of a number column has no SimpleData; the empty time's column holds texts.
    EXPECT_EQ(fields, bare ? 4u : 5u);
    EXPECT_EQ(placemark.find("<TimeStamp>") != std::string::npos, !bare);
    at = text.find("<Placemark>", end);
  }
  EXPECT_EQ(record, kRecords);
}

}  // namespace
}  // namespace merrowin
