// The standard and KMZ forms through the writer: what each file holds, and the classic
// writer's promises kept for both (the old file survives, nothing is left behind).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "TempDir.h"
#include "conversion/KmlWriter.h"
#include "conversion/KmzIcon.h"
#include "conversion/OutputForms.h"
#include "source/Failure.h"

namespace merrowin {
namespace {

using testing::Entries;
using testing::FileSizeLimit;
using testing::ReadFileBytes;
using ::testing::StrEq;
using testing::TempDir;
using ::testing::ThrowsMessage;
using testing::WriteFileBytes;

// What `unzip ARGS` prints; the exit status goes to `status`.
std::string Unzip(const std::string& args, int* status = nullptr) {
  std::string out;
  // The shell started by popen splits the arguments, so callers put paths in single quotes.
  // Standard error is joined to the output, so a complaint from unzip lands in the returned text
  // and spoils a comparison.
  FILE* pipe = ::popen(("unzip " + args + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return "cannot run unzip";
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, count);
  }
  const int raw = ::pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Text that deflate cannot shrink much, so a size limit is reached in the compressed file too.
std::string Scrambled(std::size_t size) {
  std::string text = "<p>";
  // A fixed seed gives the same text on every run. The high bits are used because the low bits of
  // such a generator repeat in short cycles; the characters run from '!' (33) to 'z' (33 + 89 =
  // 122).
  std::uint32_t state = 12345;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    text += static_cast<char>('!' + (state >> 16) % 90);
  }
  return text;
}

// Writes `document` to `path` through the stage, as a conversion does.
void WriteForm(std::string_view document, const std::string& path,
               const EncodingStageFactory& stage) {
  KmlFileWriter writer(path, std::nullopt, stage);
  writer.Append(std::string(document));
  writer.Commit();
}

TEST(StandardFile, IsTheDocumentInCheckedUtf8WithoutAMark) {
  TempDir dir;
  // The lone byte FF cannot occur in UTF-8, so it must come out as EF BF BD, the replacement
  // character. Comparing the whole file also shows that no byte order mark was put in front.
  WriteForm("<?xml?>北京\xFF</kml>\n", dir / "out.kml", StageOf(KmlForm::Standard));
  EXPECT_EQ(ReadFileBytes(dir / "out.kml"), "<?xml?>北京\xEF\xBF\xBD</kml>\n");
}

TEST(KmzFile, DocKmlComesFirstDeflatedAndTheIconIsPacked) {
  TempDir dir;
  const std::string icon = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(5000, '\0');
  WriteFileBytes(dir / "pin.png", icon);
  const std::string document = "<kml>" + std::string(100000, 'x') + "北京</kml>\n";
  WriteForm(document, dir / "out.kmz",
            StageOf(KmlForm::Kmz, {PackedFile{dir / "pin.png", "pin.png"}}));
  const std::string zip = ReadFileBytes(dir / "out.kmz");
  // A zip entry's local header has 30 fixed bytes, with the compression method at offset 8 and the
  // name right after it. Stopping here keeps the indexing below inside the string.
  ASSERT_GT(zip.size(), 30u);
  EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
  EXPECT_EQ(zip[8], 8) << "deflate";
  EXPECT_EQ(zip.substr(30, 7), "doc.kml");
  // The document has 100018 bytes, so the limit is 10001. The 5008-byte icon fits under it even
  // uncompressed, but a document that was merely stored would not.
  EXPECT_LT(zip.size(), document.size() / 10);
  const std::string kmz = "'" + dir / "out.kmz" + "'";
  EXPECT_EQ(Unzip("-Z1 " + kmz), "doc.kml\nfiles/pin.png\n");
  EXPECT_EQ(Unzip("-p " + kmz + " doc.kml"), document);
  EXPECT_EQ(Unzip("-p " + kmz + " files/pin.png"), icon);
}

TEST(KmzFile, IconGoneSinceItWasFoundFails) {
  TempDir dir;
  WriteFileBytes(dir / "out.kmz", "old");
  EXPECT_THAT(
      [&] {
        // The icon is missing when the document is written, so this must fail without touching the
        // earlier out.kmz or leaving a second file beside it.
        WriteForm("<kml/>", dir / "out.kmz",
                  StageOf(KmlForm::Kmz, {PackedFile{dir / "gone.png", "g"}}));
      },
      ThrowsMessage<Failure>(StrEq("Cannot find icon file \"" + dir / "gone.png" + "\".")));
  EXPECT_EQ(ReadFileBytes(dir / "out.kmz"), "old");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.kmz"});
}

TEST(KmzFile, FifoGetsAZipThatReadsBack) {
  TempDir dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO waits for the other end, so reading needs its own thread, started before the
  // writer.
  std::thread reader([&] { received = ReadFileBytes(path); });
  const std::string document = "<kml>" + std::string(200000, 'y') + "</kml>";
  KmlFileWriter writer(path, std::nullopt, StageOf(KmlForm::Kmz));
  writer.Append(document);
  writer.Commit();
  // The reader sees the end of the data once the write end is closed. The writer object still
  // exists here, so Commit itself must have closed the pipe, or this join would hang.
  reader.join();
  // Without seeking, the sizes follow each entry's data; readers take that as well.
  WriteFileBytes(dir / "received.kmz", received);
  int status = -1;
  Unzip("-tq '" + dir / "received.kmz" + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Unzip("-p '" + dir / "received.kmz" + "' doc.kml"), document);
}

TEST(DocumentForms, KeepTheWritersPromises) {
  for (const KmlForm form : {KmlForm::Standard, KmlForm::Kmz}) {
    SCOPED_TRACE(form == KmlForm::Kmz ? "kmz" : "standard");
    const EncodingStageFactory stage = StageOf(form);
    TempDir dir;
    const std::string path = dir / "out";
    WriteFileBytes(path, "the old file");
    {
      const FileSizeLimit limit(4096);
      KmlFileWriter writer(path, std::nullopt, stage);
      // Each call returns the same text, but the repeats lie 200000 bytes apart, beyond deflate's
      // 32 KB window, so the KMZ form also outgrows 4096 bytes. Append stands outside the
      // expectation: the error has to surface in Commit.
      for (int i = 0; i < 8; ++i) writer.Append(Scrambled(200000));
      EXPECT_THAT([&] { writer.Commit(); }, ThrowsMessage<Failure>(StrEq("Stream write error")));
    }
    {
      // This writer is destroyed without a Commit, which must discard its megabyte of text and
      // leave the old file in place.
      KmlFileWriter abandoned(path, std::nullopt, stage);
      abandoned.Append(Scrambled(1 << 20));
    }
    EXPECT_EQ(ReadFileBytes(path), "the old file");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"out"});
    // Every write to /dev/full fails as if the disk were full; systems without the device skip
    // this part.
    if (::access("/dev/full", W_OK) == 0) {
      EXPECT_THAT([&] { WriteForm(Scrambled(100000), "/dev/full", stage); },
                  ThrowsMessage<Failure>(StrEq("Stream write error")));
    }
  }
}

TEST(KmzIcon, PackedFileNames) {
  struct Row {
    const char* name;
    const char* expected;
  };
  // The rows agree on one rule: ASCII letters, digits, '-', '_' and '.' stay and everything else
  // is dropped. If the rest is empty or starts with a dot, "icon" goes in front, so "图标.png"
  // shrinks to ".png" and becomes "icon.png".
  const Row rows[] = {
      {"pin.png", "pin.png"},
      {"my pin (2).PNG", "mypin2.PNG"},
      {"a-b_c.d.png", "a-b_c.d.png"},
      {"图标.png", "icon.png"},
      {"北京 1.png", "1.png"},
      {"", "icon"},
      {"..", "icon.."},
      {"%2e\\x.png", "2ex.png"},
      {".hidden.png", "icon.hidden.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PackedFileName(row.name), row.expected);
  }
}

TEST(KmzIcon, ResolvesLinksAndLocalFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir / "out");
  WriteFileBytes(dir / "out/pin 1.png", "p");
  WriteFileBytes(dir / "abs.png", "a");
  // Relative icon names count from the output file's folder, not the working directory, so
  // "../abs.png" leads from out/ to the file one level up.
  const std::string output = dir / "out/places.kmz";
  struct Row {
    const char* name;
    std::string address;
    std::string href;
    std::string packedPath;  // empty: nothing packed
  };
  const Row rows[] = {
      {"web address stays a link", "https://example.com/a b.png?x=1",
       "https://example.com/a b.png?x=1", ""},
      {"any scheme", "svn+ssh://host/p.png", "svn+ssh://host/p.png", ""},
      {"empty stays empty", "", "", ""},
      {"name beside the output", "pin 1.png", "files/pin1.png", dir / "out/pin 1.png"},
      {"absolute path", dir / "abs.png", "files/abs.png", dir / "abs.png"},
      {"relative with folders", "../abs.png", "files/abs.png", dir / "abs.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KmzIcon icon = ResolveKmzIcon(row.address, output);
    EXPECT_EQ(icon.href, row.href);
    EXPECT_EQ(icon.file ? icon.file->path : "", row.packedPath);
  }
  // "c:/icon.png" has no "://", so it is taken as a relative file name and not as a link. "."
  // names the output folder, which exists but is no icon file.
  for (const std::string& missing :
       {std::string("none.png"), dir / "none.png", std::string("c:/icon.png"), std::string(".")}) {
    SCOPED_TRACE(missing);
    const std::string full =
        AbsolutePath(missing.starts_with("/") ? missing : dir / "out" + "/" + missing);
    EXPECT_THAT([&] { (void)ResolveKmzIcon(missing, output); },
                ThrowsMessage<Failure>(StrEq("Cannot find icon file \"" + full + "\".")));
  }
}

}  // namespace
}  // namespace merrowin
