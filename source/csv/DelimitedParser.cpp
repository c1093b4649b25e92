#include "source/csv/DelimitedParser.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "source/CellLimit.h"
#include "source/csv/TextRefused.h"

namespace merrowin::detail {
namespace {

// Records of the text's start that the sniffing compares.
constexpr std::size_t kSniffRecords = 32;
constexpr std::array<char, 4> kCandidates = {',', ';', '\t', '|'};

// Counts the fields of each record.
class FieldCounter : public FieldSink {
 public:
  void Field(std::string_view) override { ++fields_; }
  void EndRecord() override {
    counts.push_back(fields_);
    fields_ = 0;
  }
  std::vector<std::size_t> counts;

 private:
  std::size_t fields_ = 0;
};

// How consistently one delimiter splits the records.
struct Split {
  std::size_t records = 0;  // how many records have the most frequent field count above 1
  std::size_t fields = 0;   // that count
};

Split SplitOf(std::string_view text, bool complete, char delimiter) {
  FieldCounter counter;
  DelimitedParser parser(delimiter, counter);
  parser.Feed(text);
  if (complete) parser.Finish();
  std::vector<std::size_t> counts = std::move(counter.counts);
  if (counts.size() > kSniffRecords) counts.resize(kSniffRecords);
  // A record of one field (a blank line, say) does not speak for any delimiter.
  std::map<std::size_t, std::size_t> frequency;
  for (std::size_t count : counts) {
    if (count > 1) ++frequency[count];
  }
  Split best;
  for (const auto& [fields, records] : frequency) {
    if (records >= best.records) best = {records, fields};
  }
  return best;
}

}  // namespace

DelimitedParser::DelimitedParser(char delimiter, FieldSink& sink, std::size_t longestField)
    : delimiter_(delimiter),
      sink_(sink),
      longestField_(longestField),
      // A UTF-16 code unit takes at most three bytes of UTF-8.
      longestFieldBytes_(longestField > kNoLimit / 3 ? kNoLimit : longestField * 3) {}

void DelimitedParser::Feed(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    switch (state_) {
      case State::AfterCr:
        state_ = State::RecordStart;
        if (c == '\n') {
          ++at;
          break;
        }
        [[fallthrough]];
      case State::RecordStart:
      case State::FieldStart:
        if (c == '"') {
          state_ = State::Quoted;
          ++at;
          break;
        }
        state_ = State::Unquoted;
        [[fallthrough]];
      case State::Unquoted: {
        std::size_t end = at;
        while (end < text.size() && text[end] != delimiter_ && text[end] != '\n' &&
               text[end] != '\r') {
          ++end;
        }
        const std::string_view run = text.substr(at, end - at);
        if (end == text.size()) {
          Append(run);
          return;
        }
        // A field that lies whole in this piece goes to the sink without a copy.
        if (field_.empty()) {
          EmitField(run);
        } else {
          Append(run);
          EndField();
        }
        if (text[end] != delimiter_) EndRecord(text[end] == '\r');
        at = end + 1;
        break;
      }
      case State::Quoted: {
        const std::size_t quote = std::min(text.find('"', at), text.size());
        Append(text.substr(at, quote - at));
        if (quote == text.size()) return;
        state_ = State::QuoteInQuoted;
        at = quote + 1;
        break;
      }
      case State::QuoteInQuoted:
        if (c == '"') {
          Append("\"");
          state_ = State::Quoted;
        } else if (c == delimiter_) {
          EndField();
        } else if (c == '\n' || c == '\r') {
          EndField();
          EndRecord(c == '\r');
        } else {
          state_ = State::Unquoted;  // the text after a closing quote joins the field
          break;
        }
        ++at;
        break;
    }
  }
}

void DelimitedParser::Finish() {
  if (state_ != State::RecordStart && state_ != State::AfterCr) {
    EndField();
    EndRecord(false);
  }
  state_ = State::RecordStart;
}

void DelimitedParser::Append(std::string_view text) {
  field_.append(text);
  // Checked as it grows, so that an unclosed quote in a large file fails early rather than
  // holding the rest of the file.
  if (field_.size() > longestFieldBytes_) FailTooLong();
}

void DelimitedParser::EndField() {
  EmitField(field_);
  field_.clear();
}

void DelimitedParser::EmitField(std::string_view text) {
  if (text.size() > longestField_ && Utf16Length(text) > longestField_) FailTooLong();
  sink_.Field(text);
  ++fieldIndex_;
  state_ = State::FieldStart;
}

void DelimitedParser::EndRecord(bool atCr) {
  sink_.EndRecord();
  ++record_;
  fieldIndex_ = 0;
  state_ = atCr ? State::AfterCr : State::RecordStart;
}

void DelimitedParser::FailTooLong() const {
  throw TextRefused{ReadFailure::Kind::BeyondLimits,
                    "has a cell longer than " + GroupedNumber(longestField_) +
                    " characters (row " + std::to_string(record_ + 1) + ", column " +
                    std::to_string(fieldIndex_ + 1) + ")"};
}

char SniffDelimiter(std::string_view text, bool complete) {
  char chosen = ',';
  Split best;
  for (const char delimiter : kCandidates) {
    const Split split = SplitOf(text, complete, delimiter);
    if (split.records > best.records ||
        (split.records == best.records && split.fields > best.fields)) {
      best = split;
      chosen = delimiter;
    }
  }
  return chosen;
}

}  // namespace merrowin::detail
