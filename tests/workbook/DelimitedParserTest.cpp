/*
 * Tests the steps that turn the bytes of a delimited text file into records: finding a byte order
 * mark, decoding to UTF-8, choosing the delimiter and splitting into fields. The parser and the
 * decoder take their input in chunks, so their tests repeat the same text with the cut at many
 * places and expect the same result. The parser hands its fields to a FieldSink, here
 * RecordCollector, and needs Finish after the last Feed. Input that cannot be read is reported by
 * exceptions, which the tests compare by sentence or by byte offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/CellLimit.h"
#include "source/csv/DelimitedParser.h"
#include "source/csv/TextDecoder.h"
#include "source/csv/TextRefused.h"

namespace merrowin::detail {
namespace {

using Records = std::vector<std::vector<std::string>>;

// The refusal's sentence after the file's quoted name, as the user reads it.
std::string SentenceFor(const TextRefused& refused) {
  ReadFailure failure;
  failure.kind = refused.kind;
  failure.detail = refused.detail;
  return ReadFailureText(failure).substr(2);  // past the empty name's quotes
}

// Collects fields into the current record until EndRecord moves it to the finished ones. A field
// with no EndRecord after it would not show in records, so the tests also prove that the parser
// closes its last record.
class RecordCollector : public FieldSink {
 public:
  // Copies the text, since a view may not outlive the call.
  void Field(std::string_view text) override { current_.emplace_back(text); }
  // A moved-from vector has no promised content, so clear() makes sure that the next record starts
  // empty.
  void EndRecord() override { records.push_back(std::move(current_)), current_.clear(); }
  Records records;

 private:
  std::vector<std::string> current_;
};

// The records of `text` fed in the given pieces.
Records Parse(const std::vector<std::string_view>& pieces, char delimiter,
              std::size_t longestField = DelimitedParser::kNoLimit) {
  RecordCollector collector;
  DelimitedParser parser(delimiter, collector, longestField);
  for (std::string_view piece : pieces) parser.Feed(piece);
  // Tells the parser that no more text follows. Of "a,b\nc,d" the second record can end only here,
  // while "a,b\nc,d\n" gets no extra empty record.
  parser.Finish();
  return collector.records;
}

TEST(DelimitedParser, SplitsRecordsAndFieldsWhereverTheChunksEnd) {
  struct Row {
    const char* name;
    std::string text;
    char delimiter;
    Records expected;
  };
  // A quote opens a quoted field only as the field's first character, so the space before "b" in
  // the untrimmed row makes its quotes plain characters. In the last row a quote stands between CR
  // and LF, so the LF is not the second half of a line end but belongs to the field: the records
  // are a and LF b.
  const std::vector<Row> rows = {
      {"nothing", "", ',', {}},
      {"line ends LF", "a,b\nc,d\n", ',', {{"a", "b"}, {"c", "d"}}},
      {"no last line end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
      {"line ends CR LF", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
      {"line ends CR", "a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}},
      {"quoted delimiter", "\"a,b\",c\n", ',', {{"a,b", "c"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x", ',', {{"say \"hi\"", "x"}}},
      {"quoted line breaks", "\"1\n2\",\"3\r\n4\",\"5\r6\"\n", ',', {{"1\n2", "3\r\n4", "5\r6"}}},
      {"coordinate pair quoted",
       "天安门,\"116.397428,39.90923\"\r\n",
       ',',
       {{"天安门", "116.397428,39.90923"}}},
      {"blank line is a record", "a\n\nb\n", ',', {{"a"}, {""}, {"b"}}},
      {"blank CR LF line", "a\r\n\r\nb", ',', {{"a"}, {""}, {"b"}}},
      {"trailing delimiter", "a,\n", ',', {{"a", ""}}},
      {"only a delimiter", ",", ',', {{"", ""}}},
      {"empty quoted fields", "\"\",\"\"\n", ',', {{"", ""}}},
      {"quote inside a field is a character", "ab\"c,d\n", ',', {{"ab\"c", "d"}}},
      {"text after the closing quote joins", "\"ab\"c,d\n", ',', {{"abc", "d"}}},
      {"quote left open runs to the end", "\"ab,c\nd", ',', {{"ab,c\nd"}}},
      {"nothing trimmed", " a , \"b\" \n", ',', {{" a ", " \"b\" "}}},
      {"tab leaves commas", "a,b\tc\n", '\t', {{"a,b", "c"}}},
      {"semicolon", "1,5;2\n", ';', {{"1,5", "2"}}},
      {"pipe", "a|\"b|c\"\n", '|', {{"a", "b|c"}}},
      {"CR then quoted LF", "a\r\"\nb\"\n", ',', {{"a"}, {"\nb"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Parse({row.text}, row.delimiter), row.expected);
    // Every seam between two chunks, then one character at a time.
    const std::string_view text = row.text;
    // Cuts fall between bytes, so they also split a CR LF pair, a doubled quote and a three-byte
    // character such as 天. If the parser forgot a CR at the end of a chunk, the LF that opens the
    // next one would add a blank record.
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      EXPECT_EQ(Parse({text.substr(0, cut), text.substr(cut)}, row.delimiter), row.expected);
    }
    std::vector<std::string_view> characters;
    // The pieces are single bytes, so any state the parser needs has to last over several calls of
    // Feed.
    for (std::size_t at = 0; at < text.size(); ++at) characters.push_back(text.substr(at, 1));
    EXPECT_EQ(Parse(characters, row.delimiter), row.expected);
  }
}

TEST(DelimitedParser, RefusesAFieldLongerThanTheLimitInUtf16Units) {
  struct Row {
    const char* name;
    std::string text;
    const char* refusal;  // null when the text is read
  };
  // With a limit of 3, a and one emoji count 1 + 2 = 3 and pass, while two emoji count 4 and are
  // refused. Quotes that only mark the field do not count: "a""b" has the value a"b, which is 3.
  // Rows and columns in the message start at 1, so abcd after the first line and the first comma
  // is at row 2, column 2.
  const std::vector<Row> rows = {
      {"at the limit", "abc", nullptr},
      {"one beyond", "x\nab,abcd", " has a cell longer than 3 characters (row 2, column 2)"},
      {"three-byte characters count one each", "北京市", nullptr},
      {"four of them", "北京市区", " has a cell longer than 3 characters (row 1, column 1)"},
      {"a surrogate pair counts two", "a\U0001F600", nullptr},
      {"two pairs", "\U0001F600\U0001F600",
       " has a cell longer than 3 characters (row 1, column 1)"},
      {"quoted doubled quotes count once", "\"a\"\"b\"", nullptr},
      {"open quote over the limit", "a\n\"abcdefghij",
       " has a cell longer than 3 characters (row 2, column 1)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.refusal == nullptr) {
      EXPECT_NO_THROW(Parse({row.text}, ',', 3));
      continue;
    }
    try {
      Parse({row.text}, ',', 3);
      // Reached only when nothing was thrown; without it a text that is wrongly accepted would
      // pass.
      ADD_FAILURE() << "read";
    } catch (const TextRefused& refused) {
      EXPECT_EQ(SentenceFor(refused), row.refusal);
    }
  }
}

TEST(DelimitedParser, Utf16LengthCountsCodeUnits) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  // The two characters take 2 + 3 = 5 bytes in UTF-8 but one UTF-16 unit each.
  EXPECT_EQ(Utf16Length("é字"), 2u);
  EXPECT_EQ(Utf16Length("\U0001F600x"), 3u);
}

TEST(SniffDelimiter, ChoosesTheMostConsistentSplit) {
  struct Row {
    const char* name;
    std::string text;
    bool complete;
    char expected;
  };
  // The same number of fields on every line counts for more than many fields: in the consistency
  // row commas give 2, 2, 2 and semicolons 3, 3, 1, so the comma wins. In the row cut at its end
  // only a|b counts and the pipe wins; once that text is complete, pipe and comma each split one
  // of two lines, and the tie goes to the comma.
  const std::vector<Row> rows = {
      {"commas", "a,b,c\n1,2,3\n", true, ','},
      {"semicolons with decimal commas", "名称;经度;纬度\n北京;116,4;39,9\n", true, ';'},
      {"tabs with commas in cells", "名称\t坐标\n天安门\t116.39,39.90\n", true, '\t'},
      {"pipes", "a|b\nc|d\n", true, '|'},
      {"quoted commas in a semicolon file", "a;b\n\"1,2\";3\n\"4,5\";6\n", true, ';'},
      {"quoted coordinate pair", "名称,坐标\n天安门,\"116.397428,39.90923\"\n", true, ','},
      {"one column", "a\nb\n", true, ','},
      {"nothing", "", true, ','},
      {"consistency beats more fields", "a,b;c;d\ne,f;g;h\ni,j\n", true, ','},
      {"an even tie goes to the comma", "a;b,c\n1;2,3\n", true, ','},
      {"a cut last line is not counted", "a|b\nc,d", false, '|'},
      {"the same line when it is the end", "a|b\nc,d", true, ','},
      {"blank lines do not decide", "a;b\n\n\n\nc;d\n", true, ';'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SniffDelimiter(row.text, row.complete), row.expected);
  }
}

TEST(ByteOrderMark, NamesTheEncoding) {
  // Gives encoding and mark length as one string, so that one comparison covers both. The span
  // points into the parameter, which lives until the lambda returns.
  const auto mark = [](std::string bytes) {
    const auto found = FindByteOrderMark(std::as_bytes(std::span(bytes)));
    return found ? found->encoding + "/" + std::to_string(found->length) : std::string("none");
  };
  // The literal is in two parts because a hex escape takes in every hex digit that follows, and a
  // is one.
  EXPECT_EQ(mark("\xEF\xBB\xBF"
                 "a"),
            "UTF-8/3");
  EXPECT_EQ(mark("\xFF\xFE"
                 "a"),
            "UTF-16LE/2");
  EXPECT_EQ(mark("\xFE\xFF"), "UTF-16BE/2");
  // Two of the three bytes of the UTF-8 mark are no mark.
  EXPECT_EQ(mark("\xEF\xBB"), "none");
  EXPECT_EQ(mark("a,b"), "none");
  EXPECT_EQ(mark(""), "none");
}

// The UTF-8 text of `bytes` decoded from `encoding` in two chunks split at `cut`.
std::string DecodeInTwo(const std::string& encoding, std::string_view bytes, std::size_t cut) {
  TextDecoder decoder(encoding);
  std::string text;
  // The flag says whether this is the last chunk. While it is false, a character cut at the end
  // has to wait for its remaining bytes; with true, such a rest is an error. Both calls add to the
  // same text.
  decoder.Decode(std::as_bytes(std::span(bytes.substr(0, cut))), false, text);
  decoder.Decode(std::as_bytes(std::span(bytes.substr(cut))), true, text);
  return text;
}

TEST(TextDecoder, JoinsCharactersSplitBetweenChunks) {
  struct Row {
    const char* encoding;
    // The UTF-16 rows give their length, as a plain literal would end at the first zero byte.
    std::string bytes;
  };
  // 北京 a😀 in each encoding: two- and four-byte GB18030, a UTF-16 surrogate pair.
  const std::vector<Row> rows = {
      {"UTF-8", "\xE5\x8C\x97\xE4\xBA\xAC a\xF0\x9F\x98\x80"},
      {"GB18030", "\xB1\xB1\xBE\xA9 a\x94\x39\xFC\x36"},
      {"UTF-16LE", std::string("\x17\x53\xAC\x4E\x20\x00\x61\x00\x3D\xD8\x00\xDE", 12)},
      {"UTF-16BE", std::string("\x53\x17\x4E\xAC\x00\x20\x00\x61\xD8\x3D\xDE\x00", 12)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.encoding);
    // Both ends are included, so one chunk is empty at the first and last cut. The 12 bytes of the
    // UTF-8 row give 13 runs.
    for (std::size_t cut = 0; cut <= row.bytes.size(); ++cut) {
      SCOPED_TRACE(cut);
      EXPECT_EQ(DecodeInTwo(row.encoding, row.bytes, cut), "北京 a\U0001F600");
    }
  }
}

TEST(TextDecoder, FailsAtTheFirstByteThatIsNoCharacter) {
  struct Row {
    const char* name;
    const char* encoding;
    std::string bytes;
    // Counted from the start of the whole input, not of the chunk, and to the first byte of the
    // bad character. In a E5 8C the unfinished character starts at 1, wherever the input is cut.
    std::uint64_t offset;
  };
  const std::vector<Row> rows = {
      {"overlong", "UTF-8", "ab\xC0\x80", 2},
      {"surrogate", "UTF-8", "a\xED\xA0\x80", 1},
      {"beyond U+10FFFF", "UTF-8", "\xF4\x90\x80\x80", 0},
      {"lone continuation", "UTF-8", "abc\x80", 3},
      {"cut at the end", "UTF-8", "a\xE5\x8C", 1},
      {"GB18030 0xFF", "GB18030", "a,\xFF", 2},
      {"GB18030 cut at the end", "GB18030", "ab\xB1", 2},
      {"UTF-16 odd byte at the end", "UTF-16LE", std::string("a\0b", 3), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (std::size_t cut = 0; cut <= row.bytes.size(); ++cut) {
      SCOPED_TRACE(cut);
      try {
        DecodeInTwo(row.encoding, row.bytes, cut);
        ADD_FAILURE() << "decoded";
      } catch (const Undecodable& bad) {
        EXPECT_EQ(bad.encoding, row.encoding);
        EXPECT_EQ(bad.offset, row.offset);
      }
    }
  }
}

TEST(TextDecoder, RefusesAnEncodingIconvDoesNotKnow) {
  // iconv would take an empty name for the locale's encoding.
  for (const std::string name : {"NO-SUCH-ENCODING", ""}) {
    SCOPED_TRACE(name);
    try {
      // The name is checked when the decoder is made, before it sees any bytes.
      TextDecoder decoder(name);
      ADD_FAILURE() << "made";
    } catch (const TextRefused& refused) {
      EXPECT_EQ(SentenceFor(refused), " cannot be read: there is no text encoding named \"" + name + "\"");
    }
  }
}

}  // namespace
}  // namespace merrowin::detail
