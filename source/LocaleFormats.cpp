/*
 * Derives number, date and time formats from the environment's locale by translating its strftime
 * formats. The date format becomes a pattern of d, M and y tokens, while the time format is first
 * expanded and then scanned for its clock type, padding, separator and designator position. Both
 * scans step through the format with the same directive reader.
 */
#include "source/LocaleFormats.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace merrowin {
namespace {

struct Directive {
  char conversion = 0;
  bool noPadding = false;
  std::size_t length = 0;  // of the whole "%…" sequence
};

// Reads the strftime directive at `pos` (just after "%"), flags and modifiers included.
Directive ReadDirective(std::string_view format, std::size_t pos) {
  Directive directive;
  std::size_t i = pos;
  while (i < format.size() && std::string_view("-_0^#EO").find(format[i]) != std::string_view::npos) {
    // Both flags drop the leading zero: "-" removes the padding and "_" pads with a blank.
    if (format[i] == '-' || format[i] == '_') directive.noPadding = true;
    ++i;
  }
  if (i < format.size()) directive.conversion = format[i++];
  // The 1 counts the "%" before `pos`: for "%-d" with pos 1, i ends at 3 and the length is 3. A
  // lone "%" at the end still has length 1, so callers' loops move on.
  directive.length = i - pos + 1;
  return directive;
}

// strftime's date format as our pattern; ASCII letters of its literal text are quoted.
std::string DatePatternFrom(std::string_view format) {
  std::string pattern;
  for (std::size_t pos = 0; pos < format.size();) {
    if (format[pos] != '%') {
      const char c = format[pos++];
      // Setting bit 0x20 maps upper case to lower case, so one range test covers both. Unquoted
      // letters such as d or M would be taken for pattern tokens.
      const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
      if (letter) pattern += '"';
      pattern += c;
      if (letter) pattern += '"';
      continue;
    }
    const Directive d = ReadDirective(format, pos + 1);
    pos += d.length;
    switch (d.conversion) {
      case 'Y': pattern += "yyyy"; break;
      case 'y': pattern += "yy"; break;
      case 'm': pattern += d.noPadding ? "M" : "MM"; break;
      case 'd': pattern += d.noPadding ? "d" : "dd"; break;
      case 'e': pattern += "d"; break;
      case 'D': pattern += "MM/dd/yy"; break;
      case 'F': pattern += "yyyy-MM-dd"; break;
      case '%': pattern += '%'; break;
      default: break;  // eras, weekday names and the like have no place in a short date
    }
  }
  return pattern;
}

// Replaces the composite directives %r, %T and %R by the single ones they stand for, because
// ReadTimeFormat looks for separate hour and minute directives. A "%r" whose twelve-hour format is
// "%I:%M:%S %p" becomes that text.
std::string Expanded(std::string_view timeFormat, std::string_view twelveHourFormat) {
  std::string out;
  for (std::size_t pos = 0; pos < timeFormat.size(); ++pos) {
    if (timeFormat[pos] == '%' && pos + 1 < timeFormat.size()) {
      const char c = timeFormat[pos + 1];
      if (c == 'r') { out += twelveHourFormat; ++pos; continue; }
      if (c == 'T') { out += "%H:%M:%S"; ++pos; continue; }
      if (c == 'R') { out += "%H:%M"; ++pos; continue; }
    }
    out += timeFormat[pos];
  }
  return out;
}

// Fields without a matching directive keep what the caller put in `formats`. For "%p %I:%M" the
// designator is seen before the hour, so designatorFirst becomes true, the clock has twelve hours
// with a leading zero, and the separator is ":".
void ReadTimeFormat(std::string_view format, LocaleFormats& formats) {
  std::size_t hourEnd = std::string_view::npos;
  bool designatorSeen = false;
  for (std::size_t pos = 0; pos < format.size();) {
    if (format[pos] != '%') { ++pos; continue; }
    const Directive d = ReadDirective(format, pos + 1);
    switch (d.conversion) {
      case 'H': case 'k': case 'I': case 'l':
        formats.twelveHourClock = d.conversion == 'I' || d.conversion == 'l';
        formats.hourLeadingZero = (d.conversion == 'H' || d.conversion == 'I') && !d.noPadding;
        formats.designatorFirst = designatorSeen;
        hourEnd = pos + d.length;
        break;
      case 'M':
        if (hourEnd != std::string_view::npos) {
          const std::string_view between = format.substr(hourEnd, pos - hourEnd);
          // Only a single punctuation mark separates; words such as 时 are no separator.
          if (between.size() == 1 && static_cast<unsigned char>(between[0]) < 0x80) {
            formats.timeSeparator = std::string(between);
          }
        }
        break;
      case 'p': case 'P':
        designatorSeen = true;
        break;
      default: break;
    }
    pos += d.length;
  }
}

}  // namespace

LocaleFormats ReadLocaleFormats() {
  // The empty name selects the locale from the environment variables; if the system does not have
  // that locale the call returns null, and "C" takes its place.
  locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  }
  LocaleFormats formats;
  const std::string_view radix = nl_langinfo_l(RADIXCHAR, locale);
  formats.decimalSeparator = radix.empty() ? "." : std::string(radix);
  formats.shortDatePattern = DatePatternFrom(nl_langinfo_l(D_FMT, locale));
  // These replace the struct's twelve-hour defaults, so a time format without an hour directive
  // leaves a 24-hour clock with a leading zero.
  formats.twelveHourClock = false;
  formats.hourLeadingZero = true;
  ReadTimeFormat(Expanded(nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale)), formats);
  const std::string_view am = nl_langinfo_l(AM_STR, locale);
  const std::string_view pm = nl_langinfo_l(PM_STR, locale);
  formats.amDesignator = am.empty() ? "AM" : std::string(am);
  formats.pmDesignator = pm.empty() ? "PM" : std::string(pm);
  // The strings from nl_langinfo_l belong to the locale, so whatever is kept must be copied into
  // `formats` before this.
  freelocale(locale);
  return formats;
}

}  // namespace merrowin
