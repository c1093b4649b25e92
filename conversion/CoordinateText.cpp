#include "conversion/CoordinateText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

namespace merrowin {
namespace {

// Seconds with up to 20 decimals, times the 10^8 units of the written degrees, fit in 128 bits:
// the rounding stays exact without a big-number type.
__extension__ using Wide = unsigned __int128;

constexpr std::uint32_t kUnitsPerDegree = 100'000'000;  // the 8 decimals written
constexpr std::size_t kMostSubDegreeDecimals = 20;
// Degrees beyond this many digits are only ever out of range; their value is not counted.
constexpr std::size_t kMostCountedDegreeDigits = 6;
constexpr double kUncountedDegrees = 1e9;

// Blanks typed around and between the parts, the no-break and the full-width space included.
constexpr std::string_view kBlanks[] = {" ", "\t", "\r", "\n", "\xC2\xA0", "\xE3\x80\x80"};
// Seconds are tried before minutes, as '' starts like '.
constexpr std::string_view kSecondMarks[] = {"\"",     "''",           "\u2033", "\u2032\u2032",
                                             "\u201D", "\u2019\u2019", "秒"};
constexpr std::string_view kMinuteMarks[] = {"'", "\u2032", "\u2019", "分"};
// Besides the degree sign, the look-alikes keyboards offer for it.
constexpr std::string_view kDegreeMarks[] = {"\u00B0", "\u00BA", "\u02DA", "度"};
// Directly after their number only: "20 s" at the end names the southern hemisphere.
constexpr char kLetterMarks[] = {'d', 'm', 's'};

enum class Hemisphere { None, North, South, East, West };

// One number of the text: the digits before and after its point.
struct Part {
  std::string_view whole;
  std::string_view fraction;
  bool pointed = false;
};

// The text not yet read. A Take either consumes what it names or leaves the text as it was.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  std::string_view Rest() const { return rest_; }

  bool Take(std::string_view token) {
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  template <std::size_t N>
  bool TakeAny(const std::string_view (&tokens)[N]) {
    for (const std::string_view token : tokens) {
      if (Take(token)) return true;
    }
    return false;
  }

  void SkipBlanks() {
    while (TakeAny(kBlanks)) {
    }
  }

  bool AtNumber() const { return !rest_.empty() && (IsDigit(rest_[0]) || rest_[0] == '.'); }

  // Digits, an optional point and more digits; at least one digit in all.
  std::optional<Part> TakeNumber() {
    Part part;
    part.whole = TakeDigits();
    part.pointed = Take(".");
    if (part.pointed) part.fraction = TakeDigits();
    if (part.whole.empty() && part.fraction.empty()) return std::nullopt;
    return part;
  }

  // An N, S, E or W in either case.
  Hemisphere TakeLetterHemisphere() {
    if (rest_.empty()) return Hemisphere::None;
    Hemisphere named = Hemisphere::None;
    switch (rest_[0] | 0x20) {
      case 'n':
        named = Hemisphere::North;
        break;
      case 's':
        named = Hemisphere::South;
        break;
      case 'e':
        named = Hemisphere::East;
        break;
      case 'w':
        named = Hemisphere::West;
        break;
      default:
        return Hemisphere::None;
    }
    rest_.remove_prefix(1);
    return named;
  }

  Hemisphere TakeChineseHemisphere() {
    if (Take("北纬")) return Hemisphere::North;
    if (Take("南纬")) return Hemisphere::South;
    if (Take("东经")) return Hemisphere::East;
    if (Take("西经")) return Hemisphere::West;
    return Hemisphere::None;
  }

  // Reads the mark after the number of part `index` (0 degrees, 1 minutes, 2 seconds), if
  // any; false when the mark there belongs to another part.
  bool TakeMarkOf(std::size_t index) {
    if (Take(std::string_view(&kLetterMarks[index], 1))) return true;
    SkipBlanks();
    if (TakeAny(kSecondMarks)) return index == 2;
    if (TakeAny(kMinuteMarks)) return index == 1;
    if (TakeAny(kDegreeMarks)) return index == 0;
    return true;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view TakeDigits() {
    std::size_t count = 0;
    while (count < rest_.size() && IsDigit(rest_[count])) ++count;
    const std::string_view digits = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return digits;
  }

  std::string_view rest_;
};

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The whole minutes or seconds; anything of three digits or more is simply too many.
unsigned SmallWhole(std::string_view digits) {
  digits = WithoutLeadingZeros(digits);
  if (digits.size() > 2) return 100;
  unsigned value = 0;
  for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

// The first eight decimals, rounded half up by the ninth: the later ones cannot change it.
std::uint32_t DecimalUnits(std::string_view fraction) {
  std::uint32_t units = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    units = units * 10 + (i < fraction.size() ? static_cast<std::uint32_t>(fraction[i] - '0') : 0);
  }
  return fraction.size() > 8 && fraction[8] >= '5' ? units + 1 : units;
}

// The degree's fraction that whole minutes and seconds (the last part with its decimals) make,
// in units of 10^−8 degrees rounded half up; a minute or second of 60 or more gives nothing.
std::optional<std::uint32_t> SubDegreeUnits(std::span<const Part> parts) {
  const Part& last = parts.back();
  if (last.fraction.size() > kMostSubDegreeDecimals) return std::nullopt;
  Wide scale = 1;
  Wide lastFraction = 0;
  for (const char c : last.fraction) {
    scale *= 10;
    lastFraction = lastFraction * 10 + static_cast<unsigned>(c - '0');
  }
  const unsigned minutes = SmallWhole(parts[1].whole);
  const unsigned seconds = parts.size() == 3 ? SmallWhole(parts[2].whole) : 0;
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  // Seconds times the scale: exact, whichever part carries the decimals.
  const Wide scaledSeconds = parts.size() == 3
                                 ? (Wide{minutes} * 60 + seconds) * scale + lastFraction
                                 : (Wide{minutes} * scale + lastFraction) * 60;
  const Wide secondsPerDegree = Wide{3600} * scale;
  return static_cast<std::uint32_t>((scaledSeconds * 2 * kUnitsPerDegree + secondsPerDegree) /
                                    (2 * secondsPerDegree));
}

// Adds one to a decimal digit string.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

Coordinate Compose(std::string_view wholeDegrees, std::uint32_t units, bool negative) {
  std::string whole(WithoutLeadingZeros(wholeDegrees));
  if (whole.empty()) whole = "0";
  if (units == kUnitsPerDegree) {
    units = 0;
    Increment(whole);
  }
  Coordinate coordinate;
  if (negative && (whole != "0" || units != 0)) coordinate.decimal = "-";
  coordinate.decimal += whole;
  if (units != 0) {
    std::string decimals(8, '0');
    for (std::uint32_t rest = units, i = 8; i-- > 0; rest /= 10) {
      decimals[i] = static_cast<char>('0' + rest % 10);
    }
    decimals.erase(decimals.find_last_not_of('0') + 1);
    coordinate.decimal += '.';
    coordinate.decimal += decimals;
  }
  double degrees = kUncountedDegrees;
  if (whole.size() <= kMostCountedDegreeDigits) {
    std::int64_t counted = 0;
    for (const char c : whole) counted = counted * 10 + (c - '0');
    degrees = static_cast<double>(counted * kUnitsPerDegree + units) / kUnitsPerDegree;
  }
  coordinate.degrees = negative ? -degrees : degrees;
  return coordinate;
}

bool NamesAxis(Hemisphere hemisphere, CoordinateAxis axis) {
  switch (hemisphere) {
    case Hemisphere::None:
      return true;
    case Hemisphere::North:
    case Hemisphere::South:
      return axis == CoordinateAxis::Latitude;
    case Hemisphere::East:
    case Hemisphere::West:
      return axis == CoordinateAxis::Longitude;
  }
  return false;
}

}  // namespace

std::optional<Coordinate> ReadCoordinateText(std::string_view text, CoordinateAxis axis) {
  Cursor cursor(text);
  cursor.SkipBlanks();
  Hemisphere hemisphere = cursor.TakeChineseHemisphere();
  if (hemisphere == Hemisphere::None) hemisphere = cursor.TakeLetterHemisphere();
  const bool prefixed = hemisphere != Hemisphere::None;
  cursor.SkipBlanks();
  const bool plus = cursor.Take("+");
  const bool minus = !plus && (cursor.Take("-") || cursor.Take("\u2212"));
  cursor.SkipBlanks();

  // Read for every coordinate cell the grid paints, so the parts stay off the heap.
  std::array<Part, 3> read;
  std::size_t count = 0;
  while (count < read.size() && cursor.AtNumber()) {
    const auto part = cursor.TakeNumber();
    if (!part) return std::nullopt;
    read[count] = *part;
    if (!cursor.TakeMarkOf(count++)) return std::nullopt;
    cursor.SkipBlanks();
  }
  if (count == 0) return std::nullopt;
  const std::span<const Part> parts(read.data(), count);
  if (!prefixed) {
    hemisphere = cursor.TakeLetterHemisphere();
    cursor.SkipBlanks();
  }
  if (!cursor.AtEnd() || !NamesAxis(hemisphere, axis)) return std::nullopt;

  const bool southOrWest = hemisphere == Hemisphere::South || hemisphere == Hemisphere::West;
  // A sign beside a hemisphere either repeats it or contradicts it; only "+" with N or E is
  // harmless.
  if (hemisphere != Hemisphere::None && (minus || (plus && southOrWest))) return std::nullopt;
  // Only the last part may have decimals: 116.5°30' means nothing.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i].pointed) return std::nullopt;
  }
  const bool negative = minus || southOrWest;
  if (parts.size() == 1) {
    return Compose(parts[0].whole, DecimalUnits(parts[0].fraction), negative);
  }
  const auto units = SubDegreeUnits(parts);
  if (!units) return std::nullopt;
  return Compose(parts[0].whole, *units, negative);
}

std::string DecimalDegreesText(double degrees) {
  // Every coordinate a datum moves is written here, so the common case skips the exact decimal
  // expansion. Below 1,000 degrees the product with 10^8 is within 8e-6 of a unit of the exact
  // one, so away from the half between two units it rounds as the exact binary value does.
  const double scaled = std::abs(degrees) * kUnitsPerDegree;
  const double below = std::floor(scaled);
  if (scaled < 1e11 && std::abs(scaled - below - 0.5) > 1e-4) {
    const auto units = static_cast<std::uint64_t>(below) + (scaled - below > 0.5 ? 1 : 0);
    std::array<char, 20> whole;
    const auto end =
        std::to_chars(whole.data(), whole.data() + whole.size(), units / kUnitsPerDegree);
    return Compose(std::string_view(whole.data(), end.ptr),
                   static_cast<std::uint32_t>(units % kUnitsPerDegree), std::signbit(degrees))
        .decimal;
  }
  // std::to_chars rounds the exact binary value, whatever the C library's locale; the largest
  // double has 309 digits before the point.
  std::array<char, 320> digits;
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                     std::abs(degrees), std::chars_format::fixed, 8);
  const std::string_view text(digits.data(), written.ptr);
  const std::size_t point = text.find('.');
  return Compose(text.substr(0, point), DecimalUnits(text.substr(point + 1)), std::signbit(degrees))
      .decimal;
}

std::string_view TrimCoordinateBlanks(std::string_view text) {
  Cursor cursor(text);
  cursor.SkipBlanks();
  text = cursor.Rest();
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view blank : kBlanks) {
      if (text.ends_with(blank)) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return text;
}

}  // namespace merrowin
