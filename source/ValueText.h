#pragma once

#include <cstdint>
#include <string>

#include "source/LocaleFormats.h"
#include "source/Value.h"

namespace merrowin {

// The value text of a cell: what the conversion and the preview grid show.
std::string ValueText(const Value& value, const LocaleFormats& formats);

// A number rounded to 15 significant digits, in fixed or exponent notation.
std::string NumberText(double number, const std::string& decimalSeparator);

// A fixed-point amount with at most four decimals, never in exponent notation.
std::string CurrencyText(Currency amount, const std::string& decimalSeparator);

// The short date, then the long time unless the time is midnight.
std::string DateTimeText(DateTime value, const LocaleFormats& formats);

}  // namespace merrowin
