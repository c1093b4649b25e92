/*
 * Decides whether the numbers under a spreadsheet number format are plain numbers, amounts of
 * money or dates, and turns a raw double into the matching cell value. A format is judged either
 * by its id, through a fixed table and the workbook's own declarations, or by its format string,
 * which is decoded to code points and scanned once from the left. The kind found either way is
 * what NumberValue takes to build the value. Nothing here keeps state between calls.
 */
#include "source/NumberFormat.h"

#include <cmath>
#include <string>
#include <vector>

namespace merrowin::detail {
namespace {

// Unicode general category Sc (currency symbols).
bool IsCurrencySymbol(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range ranges[] = {
      {0x0024, 0x0024},  {0x00A2, 0x00A5}, {0x058F, 0x058F}, {0x060B, 0x060B},   {0x07FE, 0x07FF},
      {0x09F2, 0x09F3},  {0x09FB, 0x09FB}, {0x0AF1, 0x0AF1}, {0x0BF9, 0x0BF9},   {0x0E3F, 0x0E3F},
      {0x17DB, 0x17DB},  {0x20A0, 0x20C0}, {0xA838, 0xA838}, {0xFDFC, 0xFDFC},   {0xFE69, 0xFE69},
      {0xFF04, 0xFF04},  {0xFFE0, 0xFFE1}, {0xFFE5, 0xFFE6}, {0x11FDD, 0x11FE0}, {0x1E2FF, 0x1E2FF},
      {0x1ECB0, 0x1ECB0}};
  for (const Range& range : ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// Code points of UTF-8 text; a broken sequence gives U+FFFD for its first byte.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    // A length of 0 is a stray continuation byte, and the second test catches a sequence cut short
    // by the end of the text. Moving on by one byte lets the bytes after it be decoded on their
    // own.
    if (length == 0 || length > text.size() - i) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC, the euro sign.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Compares from position `at`, which must not lie past the end, or the subtraction wraps. Only the
// text is lowered, so `word` has to be given in lower-case ASCII.
bool StartsWith(const std::vector<char32_t>& text, std::size_t at, std::string_view word) {
  if (word.size() > text.size() - at) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Lower(text[at + k]) != static_cast<char32_t>(word[k])) return false;
  }
  return true;
}

struct Marks {
  bool date = false;
  bool currency = false;
};

// Square brackets: elapsed time [h] [mm] [ss], a currency [$sym-lcid]; the rest (colours,
// conditions, locale tags, calendars) does not change the kind.
void ReadBracket(const std::vector<char32_t>& inside, Marks& marks) {
  if (inside.empty()) return;
  const char32_t first = Lower(inside.front());
  // Elapsed time repeats a single letter, so [hh] counts as a date while [Magenta] fails at its
  // second letter.
  bool repeat = first == 'h' || first == 'm' || first == 's';
  for (const char32_t c : inside) repeat = repeat && Lower(c) == first;
  if (repeat) marks.date = true;
  // In [$€-407] a symbol follows the dollar sign and makes a currency; in [$-409] the hyphen
  // follows at once, so it names only a locale.
  if (first == '$' && inside.size() > 1 && inside[1] != '-') marks.currency = true;
}

// Ids up to 58 have a fixed meaning; a declared format for them only localises the look.
constexpr std::uint32_t kLastBuiltInFormat = 58;

}  // namespace

NumberKind BuiltInFormatKind(std::uint32_t id) {
  if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
      (id >= 50 && id <= 58)) {
    return NumberKind::DateTime;
  }
  if ((id >= 5 && id <= 8) || id == 42 || id == 44) return NumberKind::Currency;
  return NumberKind::Number;
}

NumberKind FormatIdKind(std::uint32_t id, const DeclaredFormats& declared) {
  const auto custom = declared.find(id);
  // A declaration of id 14 as a plain number is passed over and the id stays a date, while id 164
  // takes its declared kind, or Number when it has none.
  return id <= kLastBuiltInFormat || custom == declared.end() ? BuiltInFormatKind(id)
                                                              : custom->second;
}

// Literal text and brackets are consumed whole, so that their letters are not taken for date
// codes: the d in [Red] must not make a date. Steps may carry `i` past the end after an unclosed
// quote or bracket or a final backslash; the loop condition then ends the scan.
NumberKind FormatStringKind(std::string_view format) {
  const std::vector<char32_t> text = CodePoints(format);
  Marks marks;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = text[i];
    if (c == ';') break;  // only the first section counts
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Quoted letters are literal, yet a quoted currency symbol still marks an amount.
        if (IsCurrencySymbol(text[i])) marks.currency = true;
      }
      ++i;
    } else if (c == '\\') {
      if (i + 1 < text.size() && IsCurrencySymbol(text[i + 1])) marks.currency = true;
      i += 2;
    } else if (c == '_' || c == '*') {
      i += 2;  // a padding or fill character, not a format code
    } else if (c == '[') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != ']') ++end;
      ReadBracket(std::vector<char32_t>(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                        text.begin() + static_cast<std::ptrdiff_t>(end)),
                  marks);
      i = end + 1;
    } else if (StartsWith(text, i, "am/pm")) {
      marks.date = true;
      i += 5;
    } else if (StartsWith(text, i, "a/p")) {
      // Needs its own branch because a/p contains none of the letters that mark a date below.
      marks.date = true;
      i += 3;
    } else if (StartsWith(text, i, "e+") || StartsWith(text, i, "e-")) {
      i += 2;  // scientific notation
    } else {
      const char32_t lower = Lower(c);
      if (lower == 'y' || lower == 'd' || lower == 'h' || lower == 's' || lower == 'm') {
        marks.date = true;
      } else if (IsCurrencySymbol(c)) {
        marks.currency = true;
      }
      ++i;
    }
  }
  // Date codes outweigh a currency symbol when a section has both.
  if (marks.date) return NumberKind::DateTime;
  return marks.currency ? NumberKind::Currency : NumberKind::Number;
}

Value NumberValue(double number, NumberKind kind, double dateOffset) {
  if (kind == NumberKind::Currency) {
    // Currency counts ten-thousandths in a 64-bit integer, so 12.5 is stored as 125000.
    const double scaled = std::round(number * 10000.0);  // half away from zero
    // The bounds are −2^63 and 2^63, both exact as doubles. The upper one is excluded because 2^63
    // itself does not fit, and the cast of a value out of range would be undefined. NaN fails both
    // tests and stays a number.
    if (scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0) {
      return Currency{static_cast<std::int64_t>(scaled)};
    }
  } else if (kind == NumberKind::DateTime) {
    // The dates that a date can hold: years 100 to 9999.
    const double days = number + dateOffset;
    // The upper bound is excluded, so any time of day on the last day still fits. A number that
    // fails the test is returned as it came, without `dateOffset` added.
    if (days >= -657434.0 && days < 2958466.0) return DateTime{days};
  }
  return number;
}

}  // namespace merrowin::detail
