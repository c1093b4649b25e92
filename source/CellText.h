#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts that .xlsx and .ods parts use for values.
namespace merrowin::detail {

// Text with the _xHHHH_ escapes of SpreadsheetML replaced by the characters they stand for
// (UTF-16 code units; a surrogate pair takes two escapes, a lone surrogate becomes U+FFFD).
std::string UnescapeSpreadsheetText(std::string_view text);

// A decimal number in the XML Schema form, surrounding blanks allowed; nothing when the
// text is not one or not finite.
std::optional<double> ParseNumber(std::string_view text);

// An ISO 8601 date or date-time (2024-03-01, 2024-03-01T12:30:00.5, a zone is ignored) as
// days since 1899-12-30 with the time as fraction.
std::optional<double> ParseIsoDateTime(std::string_view text);

// An ISO 8601 duration (PT10H10M10.5S, P1DT2H, -PT1H) in days.
std::optional<double> ParseIsoDuration(std::string_view text);

// Appends code point `c` to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace merrowin::detail
