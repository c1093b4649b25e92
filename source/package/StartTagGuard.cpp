/*
 * Follows the markup of an XML part just closely enough to refuse a start tag with too many
 * attributes or too many bytes, before the parser sees it. Scan settles the encoding from the
 * first four bytes, turns UTF-16 into one character per code unit, and passes the result to
 * Follow, a small state machine. State, counts and any half-read unit carry over between calls, so
 * the pieces must come in order and without gaps.
 */
#include "source/package/StartTagGuard.h"

namespace merrowin::detail {
namespace {

// A UTF-16 code unit as the one 8-bit character the guard looks at: ASCII stays itself and
// anything else, never markup, becomes a letter.
char UnitCharacter(unsigned char high, unsigned char low) {
  // Checking the high byte keeps U+013C, whose low byte is that of '<', from opening a tag.
  return high == 0 && low < 0x80 ? static_cast<char>(low) : 'x';
}

}  // namespace

std::optional<Damaged> StartTagGuard::Scan(std::string_view bytes) {
  if (encoding_ == Encoding::Unknown) {
    // A part in UTF-16 starts with its byte-order mark or with "<?" (XML 1.0, appendix F).
    start_.append(bytes);
    // An empty read means the part has ended, so a shorter start is then judged as it is.
    if (start_.size() < 4 && !bytes.empty()) return std::nullopt;
    const std::string_view start = start_;
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    if (start.starts_with("\xFF\xFE") || start.starts_with(std::string_view("<\0?\0", 4))) {
      encoding_ = Encoding::Utf16Le;
    } else if (start.starts_with("\xFE\xFF") || start.starts_with(std::string_view("\0<\0?", 4))) {
      encoding_ = Encoding::Utf16Be;
    } else {
      encoding_ = Encoding::Bytes;
    }
    const std::string first = std::move(start_);
    // Runs once more at most, now with the encoding set, over all the bytes held back.
    return Scan(first);
  }
  if (encoding_ == Encoding::Bytes) return Follow(bytes);
  const bool littleEndian = encoding_ == Encoding::Utf16Le;
  const auto unit = [&](char a, char b) {
    const auto first = static_cast<unsigned char>(a), second = static_cast<unsigned char>(b);
    return littleEndian ? UnitCharacter(second, first) : UnitCharacter(first, second);
  };
  units_.clear();
  if (!pending_.empty() && !bytes.empty()) {
    units_ += unit(pending_.front(), bytes.front());
    pending_.clear();
    bytes.remove_prefix(1);
  }
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) units_ += unit(bytes[at], bytes[at + 1]);
  // Five bytes give two units and leave one byte, which the next call joins to its first.
  if (bytes.size() % 2 != 0) pending_ = bytes.back();
  return Follow(units_);
}

std::optional<Damaged> StartTagGuard::Follow(std::string_view characters) {
  const std::size_t width = encoding_ == Encoding::Bytes ? 1 : 2;
  // Whether the tag, up to code unit `end` of `characters`, takes more than kLongestStartTag bytes.
  const auto tooLong = [&](std::size_t end) {
    // Both positions count from the start of the part, so a tag split over several reads is
    // measured whole.
    return (unitsSeen_ + end - tagStart_) * width > kLongestStartTag;
  };
  std::size_t at = 0;
  while (at < characters.size()) {
    std::size_t found = std::string_view::npos;
    switch (state_) {
      case State::Text:
        if ((found = characters.find('<', at)) != std::string_view::npos) {
          tagStart_ = unitsSeen_ + found;
          state_ = State::Open;
        }
        break;
      case State::Open:
        // End tags, comments, CDATA and processing instructions hold no attributes.
        attributes_ = 0;
        if (characters[at] == '/' || characters[at] == '!' || characters[at] == '?') {
          state_ = State::Markup;
          found = at;
        } else {
          state_ = State::Tag;
          // Leaves `at` where it is, so that Tag looks at this same character.
          continue;
        }
        break;
      case State::Markup:
        if ((found = characters.find('>', at)) != std::string_view::npos) state_ = State::Text;
        break;
      case State::Tag:
        // Every attribute has one '=' outside its quoted value.
        if ((found = characters.find_first_of("\"'=>", at)) == std::string_view::npos) break;
        if (characters[found] == '>') {
          if (tooLong(found + 1)) return Refuse("holds a value too large to read");
          state_ = State::Text;
        } else if (characters[found] == '=') {
          if (++attributes_ > kMostAttributes) {
            return Refuse("has an element with more than 1,000 attributes");
          }
        } else {
          // Until the same quote returns, '>' and '=' are plain text: `<a b="x>y=z">` has one
          // attribute.
          quote_ = characters[found];
          state_ = State::Quoted;
        }
        break;
      case State::Quoted:
        if ((found = characters.find(quote_, at)) != std::string_view::npos) state_ = State::Tag;
        break;
    }
    at = found == std::string_view::npos ? characters.size() : found + 1;
  }
  // An unfinished tag is measured at the end of each piece, without waiting for a '>' that may
  // never come.
  if ((state_ == State::Tag || state_ == State::Quoted) && tooLong(characters.size())) {
    return Refuse("holds a value too large to read");
  }
  unitsSeen_ += characters.size();
  return std::nullopt;
}

std::optional<Damaged> StartTagGuard::Refuse(const std::string& what) const {
  return Damaged{what, tagStart_ * (encoding_ == Encoding::Bytes ? 1 : 2)};
}

}  // namespace merrowin::detail
