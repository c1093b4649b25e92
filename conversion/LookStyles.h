#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

// The colours values of a colour column get, in first-seen order: Paul Tol's "muted" scheme
// and its pale grey, told apart with the common kinds of colour blindness.
inline constexpr std::size_t kPaletteSize = 10;

// How the value numbered `index` looks.
struct ValueColor {
  std::string kml;   // KML's aabbggrr, opaque
  std::string html;  // #RRGGBB
  double scale = 1;  // the icon's scale: a new one each time the palette starts again
};

// The colour of the value numbered `index` in first-seen order: the palette's colours in turn,
// each round of them with a different icon scale.
ValueColor ColorOfValue(std::size_t index);

// The legend of a colour column named `columnName`: an HTML table listing each value (HTML-
// escaped, "(空)" for the empty one) with a swatch and its colour.
std::string BuildLegend(std::string_view columnName, const std::vector<std::string>& values);

// The icon a coloured style tints when no other is chosen: Google Earth's pushpin in white,
// so the colour shows as it is.
inline constexpr std::string_view kTintablePushpin =
    "https://maps.google.com/mapfiles/kml/pushpin/wht-pushpin.png";

}  // namespace merrowin
