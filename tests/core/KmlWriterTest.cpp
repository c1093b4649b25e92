/*
 * Checks how UTF-8 text becomes a UTF-16LE file with a byte order mark, and what happens to the
 * target on success, failure and abandonment. WriteKmlFile takes a whole document, while
 * KmlFileWriter takes pieces through Append and puts the result in place at Commit. Regular files
 * are replaced as a whole, so a failed or abandoned write must leave the old content and no extra
 * directory entry. Devices, pipes and FIFOs are written directly. Tests that change process-wide
 * state such as the umask or the current folder restore it themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "TempDir.h"
#include "conversion/KmlWriter.h"
#include "conversion/Utf16LeOutput.h"
#include "source/Failure.h"
#include "source/FileIdentity.h"

namespace merrowin {
namespace {

using testing::Entries;
using testing::FileSizeLimit;
using testing::ReadFileBytes;
using ::testing::StrEq;
using testing::TempDir;
using ::testing::ThrowsMessage;
using testing::Utf16LeFile;
using testing::WriteFileBytes;

TEST(KmlWriter, WritesByteOrderMarkAndUtf16) {
  struct Row {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Broken input becomes U+FFFD, once for each longest run that could still have begun a
  // character. E4 B8 is a valid start cut short and gives one. C0 and F5 can never start a
  // character, and ED cannot be followed by A0, so those sequences give one for each byte.
  const Row rows[] = {
      {"bare wrapper", "<kml></kml>", u"<kml></kml>"},
      {"empty document", "", u""},
      {"Chinese", "天安门", u"天安门"},
      {"surrogate pair", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"truncated at the end", "a\xE4\xB8", u"a\uFFFD"},
      {"truncated before ASCII", "\xE4\xB8z", u"\uFFFDz"},
      {"overlong form", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond Unicode", "\xF5\x80", u"\uFFFD\uFFFD"},
      {"line breaks kept", "a\r\nb", u"a\r\nb"},
  };
  TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteKmlFile(row.utf8, dir / "out.kml");
    EXPECT_EQ(ReadFileBytes(dir / "out.kml"), Utf16LeFile(row.utf16));
  }
}

TEST(KmlWriter, SurrogatePairAcrossChunkBoundary) {
  TempDir dir;
  // The character takes two UTF-16 units. With kWriteChunkUnits - 2 letters before it, the pair
  // just fills the chunk; with one letter more, a chunk filled to the last unit would split the
  // pair.
  for (std::size_t before : {detail::kWriteChunkUnits - 2, detail::kWriteChunkUnits - 1,
                             detail::kWriteChunkUnits, detail::kWriteChunkUnits + 1}) {
    SCOPED_TRACE(before);
    WriteKmlFile(std::string(before, 'a') + "\xF0\x9F\x98\x80" + "b", dir / "out.kml");
    EXPECT_EQ(ReadFileBytes(dir / "out.kml"),
              Utf16LeFile(std::u16string(before, u'a') + u"\U0001F600b"));
  }
}

TEST(KmlWriter, AsciiRunsOfAnyLengthAndPlaceAroundOtherCharacters) {
  // ASCII is copied in words of eight bytes: runs shorter than, equal to and longer than a
  // word, ending on either side of a word or chunk boundary, before a character that is not
  // ASCII or a byte that is no UTF-8.
  std::vector<std::size_t> lengths;
  // Zero to 17 covers no word, one word and two words, each with neighbours on both sides.
  for (std::size_t n = 0; n <= 17; ++n) lengths.push_back(n);
  // The same idea around the chunk's end, from one word and one byte before it to one byte past
  // it.
  for (std::size_t n = detail::kWriteChunkUnits - 9; n <= detail::kWriteChunkUnits + 1; ++n) {
    lengths.push_back(n);
  }
  TempDir dir;
  for (const std::size_t before : lengths) {
    for (const auto& [other, unit] : {std::pair{"中", u"中"}, std::pair{"\xFF", u"\uFFFD"}}) {
      SCOPED_TRACE(::testing::Message() << before << " ASCII bytes before " << other);
      // Nine letters follow, one word and one byte, so the fast copy has to resume correctly after
      // the other character.
      WriteKmlFile(std::string(before, 'a') + other + std::string(9, 'z'), dir / "out.kml");
      EXPECT_EQ(ReadFileBytes(dir / "out.kml"),
                Utf16LeFile(std::u16string(before, u'a') + unit + std::u16string(9, u'z')));
    }
  }
}

TEST(KmlWriter, ReplacesAnExistingFileWholeAndKeepsItsMode) {
  TempDir dir;
  const std::string path = dir / "out.kml";
  // The new file has 6 bytes, 2 for the mark and 4 for the text, so any remainder of these 1000
  // would show.
  WriteFileBytes(path, std::string(1000, 'x'));
  ::chmod(path.c_str(), 0640);
  WriteKmlFile("ab", path);
  EXPECT_EQ(ReadFileBytes(path), Utf16LeFile(u"ab"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask removes the file type bits from st_mode and keeps the permission and special bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.kml"}) << "no temporary file left";
}

TEST(KmlWriter, NewFileGetsUsualMode) {
  TempDir dir;
  // The umask belongs to the process and decides the result: 0666 without 022 is 0644. It is fixed
  // for this one call and then put back.
  const mode_t previous = ::umask(022);
  WriteKmlFile("a", dir / "new.kml");
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "new.kml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(KmlWriter, FollowsSymbolicLinks) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "real");
  WriteFileBytes(dir / "real/target.kml", "old");
  // The link's target is relative and counts from the link's own folder, not from the current one.
  std::filesystem::create_symlink("real/target.kml", dir.Path() / "link.kml");
  WriteKmlFile("new", dir / "link.kml");
  // Replacing the path by a rename without resolving it first would turn the link into a regular
  // file and leave the target old.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.kml"));
  EXPECT_EQ(ReadFileBytes(dir / "real/target.kml"), Utf16LeFile(u"new"));

  // A link to a file that does not exist yet creates that file where the link points.
  std::filesystem::create_symlink("real/missing.kml", dir.Path() / "dangling.kml");
  WriteKmlFile("made", dir / "dangling.kml");
  EXPECT_EQ(ReadFileBytes(dir / "real/missing.kml"), Utf16LeFile(u"made"));
}

TEST(KmlWriter, CreateFailuresNameTheFullPath) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "folder");
  const std::string base = dir.Path().string();
  struct Row {
    const char* name;
    std::string path;
    std::string message;
  };
  // The message shows the path made absolute and with its dot segments removed, followed by the
  // system's reason.
  const Row rows[] = {
      {"missing folder", dir / "none/out.kml",
       "Cannot create file \"" + base + "/none/out.kml\". No such file or directory"},
      {"dot segments resolved", dir / "folder/../none/./out.kml",
       "Cannot create file \"" + base + "/none/out.kml\". No such file or directory"},
      {"a folder", dir / "folder", "Cannot create file \"" + base + "/folder\". Is a directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THAT([&] { WriteKmlFile("x", row.path); }, ThrowsMessage<Failure>(StrEq(row.message)));
  }
  // None of the failures may leave a temporary file or create the folder that was absent.
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"folder"});
}

TEST(KmlWriter, RelativePathMessageIsAbsolute) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // The folder sub does not exist, yet sub/.. disappears from the message because the path is
  // resolved as text. The expected text uses current_path() since it can differ from dir.Path()
  // when a parent folder is a symbolic link.
  EXPECT_THAT([&] { WriteKmlFile("x", "sub/../none/out.kml"); },
              ThrowsMessage<Failure>(StrEq("Cannot create file \"" +
                                           std::filesystem::current_path().string() +
                                           "/none/out.kml\". No such file or directory")));
  WriteKmlFile("x", "here.kml");
  std::filesystem::current_path(previous);
  EXPECT_EQ(ReadFileBytes(dir / "here.kml"), Utf16LeFile(u"x"));
}

// Runs `check` as an ordinary user: root may write any file. Returns true when it held.
bool HoldsForOrdinaryUser(const std::function<bool()>& check) {
  // A process that is not root can run the check directly.
  if (::geteuid() != 0) return check();
  // Dropping root cannot be undone, so it happens in a child. Expectations that fail there would
  // be lost to the parent, which is why the check returns a bool that travels back as the exit
  // status.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped && check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(KmlWriter, UnwritableFileIsRefusedAndKept) {
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  // The folder is open to everyone, so the ordinary user could create and rename files in it. The
  // refusal must therefore come from the file's own read-only mode, which a plain rename would
  // ignore.
  const std::string path = dir / "locked.kml";
  WriteFileBytes(path, "keep");
  ::chmod(path.c_str(), 0444);
  const std::string expected = "Cannot create file \"" + path + "\". Permission denied";
  EXPECT_TRUE(HoldsForOrdinaryUser([&] {
    try {
      WriteKmlFile("x", path);
    } catch (const Failure& failure) {
      return failure.what() == expected;
    }
    // Reaching this point means the write was accepted, which counts as a failure of the check.
    return false;
  }));
  EXPECT_EQ(ReadFileBytes(path), "keep");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"locked.kml"});
}

TEST(KmlWriter, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const std::string path = dir / "out.kml";
  WriteFileBytes(path, "the old file");
  {
    // The document needs 200,002 bytes, far above this limit, so the file can be created but not
    // completed.
    const FileSizeLimit limit(4096);
    EXPECT_THAT([&] { WriteKmlFile(std::string(100000, 'a'), path); },
                ThrowsMessage<Failure>(StrEq("Stream write error")));
  }
  EXPECT_EQ(ReadFileBytes(path), "the old file");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.kml"});
}

TEST(KmlWriter, DevicesAreWrittenInPlace) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // This device opens normally and refuses the data as if the disk were full, so the error is one
  // of writing, not of creating.
  EXPECT_THAT([] { WriteKmlFile("x", "/dev/full"); },
              ThrowsMessage<Failure>(StrEq("Stream write error")));
  WriteKmlFile("x", "/dev/null");
}

TEST(KmlWriter, FifoReceivesTheDocument) {
  TempDir dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing waits until someone opens it for reading, so the reader must
  // already be running on another thread.
  std::thread reader([&] { received = ReadFileBytes(path); });
  WriteKmlFile("kml", path);
  reader.join();
  // The string belongs to the reader thread until join returns.
  EXPECT_EQ(received, Utf16LeFile(u"kml"));
}

TEST(KmlWriter, WritesThroughTheProcessOwnDescriptorLinks) {
  // As `merrowin-cli book.xls /dev/stdout | …` does: /proc/self/fd/N names a pipe.
  int ends[2];
  // The document takes 14 bytes and fits in the pipe's buffer, so it can be written first and read
  // afterwards on the same thread.
  ASSERT_EQ(::pipe(ends), 0);
  WriteKmlFile("<kml/>", "/proc/self/fd/" + std::to_string(ends[1]));
  ::close(ends[1]);
  std::string received;
  char buffer[256];
  // The loop ends at end of file, which comes because the test has closed its own write end.
  for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(ends[0]);
  EXPECT_EQ(received, Utf16LeFile(u"<kml/>"));
}

TEST(AbsolutePath, ResolvesLexically) {
  EXPECT_EQ(AbsolutePath("/a/b/../c/./d.kml"), "/a/c/d.kml");
  // A parent step above the root stays at the root.
  EXPECT_EQ(AbsolutePath("/a/../../x.kml"), "/x.kml");
  EXPECT_EQ(AbsolutePath("x.kml"), (std::filesystem::current_path() / "x.kml").string());
}

}  // namespace
}  // namespace merrowin

namespace merrowin {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::Utf16LeFile;
using testing::WriteFileBytes;

TEST(KmlFileWriter, PiecesMakeTheSameFileAsTheWhole) {
  TempDir dir;
  // Pieces larger than a write chunk, each starting with markup, one ending in a broken
  // character that must not join the next piece.
  const std::vector<std::string> pieces = {
      "<kml>" + std::string(3 * detail::kWriteChunkUnits, 'a'), "<b>北京\xE4\xB8",
      "<c>" + std::string(detail::kWriteChunkUnits - 1, 'z') + "\xF0\x9F\x98\x80", "</kml>"};
  std::string whole;
  for (const auto& piece : pieces) whole += piece;
  // In the whole text the broken bytes E4 B8 are followed by < and give one U+FFFD, the same as at
  // the end of a piece. The two files are comparable because no piece begins with the rest of a
  // split character.
  WriteKmlFile(whole, dir / "whole.kml");

  WriteFileBytes(dir / "pieces.kml", "an older, longer file than the new one will be........");
  KmlFileWriter writer(dir / "pieces.kml");
  for (const auto& piece : pieces) writer.Append(piece);
  writer.Commit();
  EXPECT_EQ(ReadFileBytes(dir / "pieces.kml"), ReadFileBytes(dir / "whole.kml"));
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"pieces.kml", "whole.kml"}));
}

TEST(KmlFileWriter, AbandonedWriterLeavesNoTrace) {
  TempDir dir;
  WriteFileBytes(dir / "kept.kml", "old");
  {
    // Both writers are destroyed without Commit, one aimed at an existing file and one at a new
    // name.
    KmlFileWriter replacing(dir / "kept.kml");
    replacing.Append(std::string(1 << 20, 'x'));
    KmlFileWriter creating(dir / "new.kml");
    creating.Append("<kml>");
  }
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"kept.kml"});
  EXPECT_EQ(ReadFileBytes(dir / "kept.kml"), "old");
}

TEST(KmlFileWriter, TargetFailuresAreReportedAtOnce) {
  // The command opens the writer only once the first record has converted, so there is
  // nothing to wait for: a target that cannot be created ends the conversion there.
  TempDir dir;
  // The lambda does nothing but construct the writer, so the failure has to come from the
  // constructor.
  EXPECT_THAT([&] { KmlFileWriter writer(dir / "missing/out.kml"); },
              ThrowsMessage<Failure>(StrEq("Cannot create file \"" + dir.Path().string() +
                                           "/missing/out.kml\". No such file or directory")));
  EXPECT_TRUE(Entries(dir).empty());
}

TEST(KmlFileWriter, FifoReceivesPiecesBeforeCommit) {
  TempDir dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The promise hands over the first two bytes while the reader is still busy. The rest is looked
  // at after join.
  std::promise<std::string> firstBytes;
  std::string rest;
  std::thread reader([&] {
    std::ifstream in(path, std::ios::binary);
    std::string head(2, '\0');
    in.read(head.data(), 2);
    firstBytes.set_value(head);
    rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  KmlFileWriter writer(path);
  // More than one write chunk, so the stage has written before the document is complete.
  writer.Append("<a>" + std::string(2 * detail::kWriteChunkUnits, 'a'));
  auto head = firstBytes.get_future();
  // Guards against a hang only: kept back until Commit, the bytes would never come.
  ASSERT_EQ(head.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(head.get(), "\xFF\xFE");
  writer.Append("</a>");
  // The writer is still alive when join waits, so Commit itself must close the FIFO, or the reader
  // would never see its end.
  writer.Commit();
  reader.join();
  EXPECT_EQ("\xFF\xFE" + rest,
            Utf16LeFile(u"<a>" + std::u16string(2 * detail::kWriteChunkUnits, u'a') + u"</a>"));
}

TEST(KmlFileWriter, MisuseFailsClearly) {
  TempDir dir;
  KmlFileWriter writer(dir / "out.kml");
  writer.Append("<kml/>");
  writer.Commit();
  // Wrong use throws std::logic_error, not Failure, which keeps mistakes in the calling code apart
  // from trouble with files.
  EXPECT_THAT([&] { writer.Append("<more/>"); },
              ThrowsMessage<std::logic_error>(StrEq("KmlFileWriter: Append after Commit")));
  EXPECT_THAT([&] { writer.Commit(); },
              ThrowsMessage<std::logic_error>(StrEq("KmlFileWriter: Commit called twice")));
  EXPECT_EQ(ReadFileBytes(dir / "out.kml"), Utf16LeFile(u"<kml/>"));
}

TEST(KmlFileWriter, RefusesToReplaceTheWorkbook) {
  TempDir dir;
  const std::string workbook = dir / "places.xls";
  WriteFileBytes(workbook, "the workbook");
  std::filesystem::create_symlink("places.xls", dir.Path() / "link.kml");
  std::filesystem::create_hard_link(workbook, dir.Path() / "hard.kml");
  std::filesystem::create_directory(dir.Path() / "sub");
  // The identity is taken from the file, not from its path. A hard link has another name and is no
  // link to follow, so comparing paths would not recognise it.
  const std::optional<FileIdentity> identity = FileIdentityOf(workbook);
  ASSERT_TRUE(identity);
  struct Row {
    const char* name;
    std::string output;
    std::string shownPath;  // as the message shows it: absolute, links not followed
  };
  const Row rows[] = {
      {"the same path", workbook, workbook},
      {"dot segments", dir / "sub/../places.xls", workbook},
      {"symbolic link", dir / "link.kml", dir / "link.kml"},
      {"hard link", dir / "hard.kml", dir / "hard.kml"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THAT([&] { KmlFileWriter writer(row.output, identity); },
                ThrowsMessage<Failure>(StrEq("Cannot create file \"" + row.shownPath +
                                             "\". It is the workbook being converted.")));
  }
  // The refusal comes from the constructor, before the target has been touched.
  EXPECT_EQ(ReadFileBytes(workbook), "the workbook");
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"hard.kml", "link.kml", "places.xls", "sub"}));

  // Any other file is written as ever.
  KmlFileWriter other(dir / "other.kml", identity);
  other.Append("<kml/>");
  other.Commit();
  EXPECT_EQ(ReadFileBytes(dir / "other.kml"), Utf16LeFile(u"<kml/>"));
}

TEST(KmlFileWriter, WriteFailureIsReportedAtCommitAndKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir / "out.kml";
  WriteFileBytes(path, "the old file");
  {
    const FileSizeLimit limit(4096);
    KmlFileWriter writer(path);
    // The eight pieces come to over 3 MB in UTF-16, so writing passes the limit during this loop.
    // Append must not throw for it; the error is kept until Commit.
    for (int i = 0; i < 8; ++i) writer.Append("<p>" + std::string(200000, 'a'));  // never blocks
    EXPECT_THAT([&] { writer.Commit(); }, ThrowsMessage<Failure>(StrEq("Stream write error")));
  }
  EXPECT_EQ(ReadFileBytes(path), "the old file");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.kml"});
}

}  // namespace
}  // namespace merrowin
