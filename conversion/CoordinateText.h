#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrowin {

// The column a coordinate stands in; it decides which hemispheres the text may name.
enum class CoordinateAxis { Longitude, Latitude };

// A coordinate read from typed text.
struct Coordinate {
  // Decimal degrees as the document gets them: rounded to 8 decimals, trailing zeros dropped,
  // "." as separator, no sign on zero.
  std::string decimal;
  // The same value for range checks; ±1e9 when the degrees have too many digits to matter.
  double degrees = 0;
};

// Reads a coordinate in the forms people type: surrounding blanks; decimal degrees with an
// optional sign, "°" and hemisphere letter (N S E W, any case, before or after) or Chinese
// prefix (东经 西经 北纬 南纬); degrees-minutes(-seconds) with the marks ° ' " ′ ″ ’ ”, d m s,
// 度 分 秒, or blanks between the parts. Nothing when the text is not a coordinate of `axis`:
// minutes or seconds of 60 or more, a sign beside S or W (or a minus beside any hemisphere),
// a hemisphere of the other axis, or anything else.
std::optional<Coordinate> ReadCoordinateText(std::string_view text, CoordinateAxis axis);

// Degrees as Coordinate::decimal writes them (at most 8 decimals, rounded to nearest, trailing
// zeros dropped, "." as separator, no sign on zero), for coordinates computed rather than typed.
// `degrees` must be finite.
std::string DecimalDegreesText(double degrees);

// `text` without the blanks that ReadCoordinateText ignores around a coordinate.
std::string_view TrimCoordinateBlanks(std::string_view text);

}  // namespace merrowin
