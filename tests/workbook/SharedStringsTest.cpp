#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/xls/BiffStream.h"
#include "source/xls/Globals.h"

namespace merrowin::detail {
namespace {

using Bytes = std::vector<std::byte>;

void PutU16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::byte>(v & 0xFF));
  out.push_back(static_cast<std::byte>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutRecord(Bytes& out, std::uint16_t type, const Bytes& body) {
  PutU16(out, type);
  PutU16(out, static_cast<unsigned>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

// The smallest unit a CONTINUE boundary may fall before: one byte of a header, a formatting
// run or a phonetic block, or one whole character.
struct Atom {
  bool isChar = false;
  std::byte byte{};
  char16_t unit = 0;
  bool firstChar = false;  // first character of its string
  bool restWide = false;   // a character from here to the string's end needs 16 bits
};

void AddBytes(std::vector<Atom>& atoms, const Bytes& bytes) {
  for (const std::byte b : bytes) atoms.push_back({false, b});
}

// A string in SST layout; 16-bit when any unit needs it.
void AddString(std::vector<Atom>& atoms, const std::u16string& text, unsigned runs,
               std::uint32_t phonetic) {
  bool wide = false;
  for (const char16_t unit : text) wide = wide || unit >= 0x100;
  Bytes header;
  PutU16(header, static_cast<unsigned>(text.size()));
  header.push_back(
      static_cast<std::byte>((wide ? 1 : 0) | (runs > 0 ? 8 : 0) | (phonetic > 0 ? 4 : 0)));
  if (runs > 0) PutU16(header, runs);
  if (phonetic > 0) PutU32(header, phonetic);
  AddBytes(atoms, header);
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool restWide = false;
    for (std::size_t k = i; k < text.size(); ++k) restWide = restWide || text[k] >= 0x100;
    atoms.push_back({true, std::byte{}, text[i], i == 0, restWide});
  }
  AddBytes(atoms, Bytes(runs * 4, std::byte{0x5A}));
  AddBytes(atoms, Bytes(phonetic, std::byte{0xA5}));
}

// An SST record of `count` strings whose body is cut before the atoms at `cuts`; each later
// piece is a CONTINUE record. A cut before a character starts its piece with an option byte,
// and the characters after it are stored 8-bit whenever they all fit.
Bytes SstStream(const std::vector<Atom>& atoms, std::uint32_t count,
                const std::vector<std::size_t>& cuts) {
  std::vector<Bytes> pieces(1);
  PutU32(pieces[0], count);
  PutU32(pieces[0], count);
  bool wide = false;
  std::size_t nextCut = 0;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const Atom& atom = atoms[i];
    const bool cut = nextCut < cuts.size() && cuts[nextCut] == i;
    if (cut) {
      pieces.emplace_back();
      ++nextCut;
    }
    if (!atom.isChar) {
      pieces.back().push_back(atom.byte);
      continue;
    }
    if (cut) {
      wide = atom.restWide;
      pieces.back().push_back(std::byte{wide ? std::uint8_t{1} : std::uint8_t{0}});
    } else if (atom.firstChar) {
      wide = atom.restWide;
    }
    if (wide) {
      PutU16(pieces.back(), atom.unit);
    } else {
      pieces.back().push_back(static_cast<std::byte>(atom.unit));
    }
  }
  Bytes stream;
  PutRecord(stream, rec::Sst, pieces[0]);
  for (std::size_t p = 1; p < pieces.size(); ++p) PutRecord(stream, rec::Continue, pieces[p]);
  PutRecord(stream, rec::Eof, {});
  return stream;
}

std::vector<std::string> ReadSst(const Bytes& stream) {
  RecordStream records(stream);
  Record record;
  EXPECT_TRUE(records.Next(record));
  std::vector<std::string> strings;
  ReadSharedStrings(record, stream.size(), strings);
  EXPECT_TRUE(records.Next(record));
  EXPECT_EQ(record.type, rec::Eof);  // the CONTINUE records were passed over
  return strings;
}

struct Sample {
  std::u16string text;
  unsigned runs;
  std::uint32_t phonetic;
  std::string utf8;
};

const Sample kSamples[] = {
    {u"hello", 0, 0, "hello"},
    {u"中文字符", 0, 0, "中文字符"},
    {u"", 0, 0, ""},
    {u"a\U0001F600b", 0, 0, "a\U0001F600b"},  // a surrogate pair a boundary may divide
    {u"rich", 2, 0, "rich"},
    {u"名前", 1, 6, "名前"},
    {u"mixed 北京", 0, 0, "mixed 北京"},
};

std::vector<Atom> SampleAtoms() {
  std::vector<Atom> atoms;
  for (const Sample& sample : kSamples) AddString(atoms, sample.text, sample.runs, sample.phonetic);
  return atoms;
}

std::vector<std::string> Expected() {
  std::vector<std::string> expected;
  for (const Sample& sample : kSamples) expected.push_back(sample.utf8);
  return expected;
}

TEST(SharedStrings, WholeRecord) {
  EXPECT_EQ(ReadSst(SstStream(SampleAtoms(), 7, {})), Expected());
}

TEST(SharedStrings, SplitOnceAtEveryPlace) {
  const std::vector<Atom> atoms = SampleAtoms();
  for (std::size_t cut = 0; cut < atoms.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(ReadSst(SstStream(atoms, 7, {cut})), Expected());
  }
}

TEST(SharedStrings, SplitTwiceAtEveryPairOfPlaces) {
  const std::vector<Atom> atoms = SampleAtoms();
  const std::vector<std::string> expected = Expected();
  for (std::size_t first = 0; first < atoms.size(); ++first) {
    for (std::size_t second = first + 1; second < atoms.size(); ++second) {
      const auto strings = ReadSst(SstStream(atoms, 7, {first, second}));
      ASSERT_EQ(strings, expected) << "cuts " << first << " and " << second;
    }
  }
}

TEST(SharedStrings, CountBeyondTheStringsStopsAtTheEnd) {
  EXPECT_EQ(ReadSst(SstStream(SampleAtoms(), 1000, {10})), Expected());
}

TEST(SharedStrings, CutShortStringIsDamage) {
  std::vector<Atom> atoms = SampleAtoms();
  atoms.resize(atoms.size() - 3);  // the last string loses its last characters
  const Bytes stream = SstStream(atoms, 7, {});
  RecordStream records(stream);
  Record record;
  ASSERT_TRUE(records.Next(record));
  std::vector<std::string> strings;
  try {
    ReadSharedStrings(record, stream.size(), strings);
    FAIL() << "no damage reported";
  } catch (const Damaged& damage) {
    EXPECT_EQ(damage.what, "a shared string is cut short");
    EXPECT_EQ(damage.offset, stream.size() - 4);  // where the SST ends, before the EOF record
  }
}

TEST(Utf16ToUtf8, SurrogatesAndBoundaries) {
  struct Row {
    const char* name;
    std::u16string units;
    std::string utf8;
  };
  const Row rows[] = {
      {"ascii", u"abc", "abc"},
      {"two and three bytes", u"\u00E9\u4E2D", "\xC3\xA9\xE4\xB8\xAD"},
      {"pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"lone high at end", u"a\xD83D", "a\xEF\xBF\xBD"},
      {"lone low", u"\xDE00z", "\xEF\xBF\xBDz"},
      {"high then high then low", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"last BMP code point", u"\uFFFF", "\xEF\xBF\xBF"},
      {"nul", std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Utf16ToUtf8(row.units), row.utf8);
  }
}

}  // namespace
}  // namespace merrowin::detail
