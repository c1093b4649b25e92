#include "conversion/LookStyles.h"

#include <array>

#include "conversion/XmlText.h"
#include "source/ValueText.h"

namespace merrowin {
namespace {

// #RRGGBB; https://personal.sron.nl/~pault/ ("muted", then its colour for bad data).
constexpr std::array<std::string_view, kPaletteSize> kPalette = {
    "CC6677", "332288", "DDCC77", "117733", "88CCEE",
    "882255", "44AA99", "999933", "AA4499", "DDDDDD",
};

// Distinct from one another and from 1, so each round of the palette reads differently.
constexpr std::array<double, 5> kScales = {1, 1.4, 0.7, 1.8, 0.5};

}  // namespace

ValueColor ColorOfValue(std::size_t index) {
  const std::string_view rgb = kPalette[index % kPaletteSize];
  ValueColor color;
  color.html = "#" + std::string(rgb);
  // KML orders the channels alpha, blue, green, red.
  color.kml = "ff" + std::string(rgb.substr(4, 2)) + std::string(rgb.substr(2, 2)) +
              std::string(rgb.substr(0, 2));
  for (char& c : color.kml) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  color.scale = kScales[(index / kPaletteSize) % kScales.size()];
  return color;
}

std::string BuildLegend(std::string_view columnName, const std::vector<std::string>& values) {
  std::string out = "<table border=\"1\"><tr><th>";
  AppendHtmlText(out, columnName);
  out += "</th><th>颜色</th></tr>";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ValueColor color = ColorOfValue(i);
    out += "<tr><td>";
    AppendHtmlText(out, values[i].empty() ? std::string_view("(空)") : values[i]);
    out += "</td><td><font color=\"" + color.html + "\">&#9632;</font> " + color.html;
    if (color.scale != 1) out += " &#215;" + NumberText(color.scale, ".");
    out += "</td></tr>";
  }
  out += "</table>";
  return out;
}

}  // namespace merrowin
