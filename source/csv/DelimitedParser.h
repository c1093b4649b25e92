#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace merrowin::detail {

// Hears the fields of delimited text as a DelimitedParser finds them.
class FieldSink {
 public:
  virtual ~FieldSink() = default;
  // The next field of the current record, without its quotes and with doubled quotes single.
  virtual void Field(std::string_view text) = 0;
  // The current record has ended; the next field starts the next one.
  virtual void EndRecord() = 0;
};

// Splits UTF-8 text into records and fields as RFC 4180 has it, fed a chunk at a time: a
// field that starts with a quote runs to the quote that is not doubled, across delimiters
// and line breaks; records end at CR LF, LF or CR. As spreadsheet programs do, a quote
// elsewhere in a field is an ordinary character, text after a closing quote joins the field,
// a quote left open runs to the end, and a line with nothing on it is a record of one empty
// field. Nothing is trimmed.
class DelimitedParser {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // Fields end at `delimiter`; a field longer than `longestField` UTF-16 code units (the unit
  // spreadsheet programs count a cell's characters in) is refused with TextRefused.
  DelimitedParser(char delimiter, FieldSink& sink, std::size_t longestField = kNoLimit);

  // Reads the next piece of the text.
  void Feed(std::string_view text);
  // The text has ended: ends the last field and record, if one was started.
  void Finish();

 private:
  enum class State : std::uint8_t {
    RecordStart,   // before a record's first character
    AfterCr,       // as RecordStart, but a line feed here belongs to the CR before it
    FieldStart,    // after a delimiter
    Unquoted,      // inside a field that does not start with a quote
    Quoted,        // inside a quoted field
    QuoteInQuoted  // after a quote in a quoted field: closing, or the first of two
  };

  void Append(std::string_view text);
  // Ends the field collected in field_.
  void EndField();
  void EmitField(std::string_view text);
  // Ends the record whose last field has just ended.
  void EndRecord(bool atCr);
  [[noreturn]] void FailTooLong() const;

  char delimiter_;
  FieldSink& sink_;
  std::size_t longestField_;
  std::size_t longestFieldBytes_;  // beyond this many bytes a field is too long however coded
  State state_ = State::RecordStart;
  std::string field_;
  std::uint64_t record_ = 0, fieldIndex_ = 0;  // where field_ is, counting from 0
};

// The delimiter among , ; tab | that splits the first records of `text` most consistently
// into more than one field: the one whose most frequent field count above 1 the most records
// share, the larger count breaking a tie, then the order above. A comma when none splits a
// record. `complete` says that `text` is the whole file; otherwise its last record may be cut
// short and is not counted.
char SniffDelimiter(std::string_view text, bool complete);

}  // namespace merrowin::detail
