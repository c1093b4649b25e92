#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "source/Value.h"

namespace merrowin::detail {

// What a number format makes of the numbers shown through it.
enum class NumberKind { Number, Currency, DateTime };

// The kind that built-in format `id` (0–163) gives; Number for any other id.
NumberKind BuiltInFormatKind(std::uint32_t id);

// The number formats a workbook declares (FORMAT records, numFmt elements), by id.
using DeclaredFormats = std::map<std::uint32_t, NumberKind>;

// The kind that the format of id `id` gives in a workbook that declares `declared`: ids up to
// 58 keep their built-in meaning (a declaration only localises their look); any other id is
// judged by its declaration, or else as a built-in one.
NumberKind FormatIdKind(std::uint32_t id, const DeclaredFormats& declared);

// The kind that a format string gives, judged by its first section.
NumberKind FormatStringKind(std::string_view format);

// The cell value of number `number` shown as `kind`; `dateOffset` (1462 in the 1904 date
// system, else 0) moves dates to the 1899-12-30 epoch. Amounts outside the 64-bit range and
// dates outside the range a date can hold stay numbers.
Value NumberValue(double number, NumberKind kind, double dateOffset);

}  // namespace merrowin::detail
