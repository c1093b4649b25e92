#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace merrowin {

// A fixed-point amount with four decimals, stored as ten-thousandths.
struct Currency {
  std::int64_t tenThousandths = 0;
  friend bool operator==(Currency, Currency) = default;
};

// An OLE automation date: days since 1899-12-30, the time of day as the fraction.
struct DateTime {
  double days = 0;
  friend bool operator==(DateTime, DateTime) = default;
};

// One cell: empty, text (UTF-8), number, currency, date-time or boolean.
using Value = std::variant<std::monostate, std::string, double, Currency, DateTime, bool>;

}  // namespace merrowin
