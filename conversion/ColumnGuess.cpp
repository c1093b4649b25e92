/*
 * Guesses which columns hold a place's name and coordinates when the user chose none. The Table
 * overload samples the first records into ColumnSamples and the other overload decides: if the
 * second and third columns already hold coordinates it guesses nothing, else it looks for separate
 * longitude and latitude headers, then for one combined column. The name column is sought last,
 * because it must avoid the coordinate columns. A successful guess carries a line of explanation
 * that main prints.
 */
#include "conversion/ColumnGuess.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "conversion/CoordinateCheck.h"
#include "conversion/CoordinatePair.h"
#include "source/Platform.h"

namespace merrowin {
namespace {

// Enough records to judge a column by, few enough to cost nothing on a large sheet.
constexpr std::size_t kSampledRecords = 1000;
constexpr double kLongitudeLimit = 180, kLatitudeLimit = 90;

constexpr std::array<std::string_view, 6> kLongitudeHeaders = {"经度", "东经", "lon",
                                                               "lng",  "long", "longitude"};
constexpr std::array<std::string_view, 4> kLatitudeHeaders = {"纬度", "北纬", "lat", "latitude"};
// These headers do not tell which half comes first, so OrderOf has to look at the cells; the two
// lists below settle the order by themselves.
constexpr std::array<std::string_view, 3> kUnorderedPairHeaders = {"坐标", "经纬度", "coordinates"};
constexpr std::array<std::string_view, 2> kLonLatHeaders = {"lnglat", "lonlat"};
constexpr std::array<std::string_view, 2> kLatLonHeaders = {"latlng", "latlon"};
constexpr std::array<std::string_view, 6> kNameWords = {"名称", "名字", "地名",
                                                        "站名", "name", "title"};

// The header as the lists spell it: letter case folded, blanks and a bracketed unit at the end
// ("经度(°)", "Lat (deg)", "纬度（度）") dropped.
std::string HeaderWord(std::string_view header) {
  // "Lat (deg)" folds to "lat (deg)", is cut at the bracket to "lat " and ends as "lat".
  // Everything from the bracket on goes, not just the unit. A bracket at the very start is left
  // alone, as cutting there would leave no word at all.
  std::string folded = detail::CaseFold(header);
  for (const std::string_view open : {"(", "\xEF\xBC\x88", "["}) {  // （ is U+FF08
    const std::size_t at = folded.find(open);
    if (at != std::string::npos && at > 0) folded.erase(at);
  }
  std::erase_if(folded, [](char c) { return c == ' ' || c == '\t'; });
  return folded;
}

template <std::size_t N>
bool IsOneOf(const std::string& word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether at least half of the column's filled cells read as a coordinate of `axis`.
bool HoldsCoordinates(const ColumnSample& column, CoordinateAxis axis) {
  std::size_t filled = 0, coordinates = 0;
  for (const Value& value : column.values) {
    const CoordinateReading reading = ReadCoordinateCell(value, axis);
    if (reading.empty) continue;
    ++filled;
    if (reading.degrees) ++coordinates;
  }
  // Half is enough: 5 of 10 filled cells pass, 4 of 9 do not. A column without filled cells passes
  // as well (0 >= 0), so a sheet that has headers but no records can keep its default columns.
  return coordinates * 2 >= filled;
}

// The leftmost matching column wins when several headers match. `matches` is a plain function
// pointer, so the lambdas passed in cannot capture anything.
std::optional<int> FirstHeader(const std::vector<ColumnSample>& columns,
                               bool (*matches)(const std::string&)) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (matches(HeaderWord(columns[i].header))) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The limits themselves count as within; a cell that gave no degrees does not.
bool Within(const std::optional<double>& degrees, double limit) {
  return degrees && *degrees >= -limit && *degrees <= limit;
}

// Both halves must read and lie in range. 39.9 and 116.4 fail as lonlat, since 116.4 is beyond the
// latitude limit of 90, but pass as latlon.
bool ReadsAs(const CoordinateHalves& halves, bool lonLat) {
  const Value first(halves.first), second(halves.second);
  const auto lon = ReadCoordinateCell(lonLat ? first : second, CoordinateAxis::Longitude).degrees;
  const auto lat = ReadCoordinateCell(lonLat ? second : first, CoordinateAxis::Latitude).degrees;
  return Within(lon, kLongitudeLimit) && Within(lat, kLatitudeLimit);
}

// The header decides if it names an order, else the cells do. One cell that fits lonlat settles it
// at once, so latlon is the answer only when no sampled cell fits lonlat and at least one fits
// latlon. The halves 39.9 and 80.1 fit both and therefore count as lonlat. Without any usable cell
// the answer is lonlat.
CoordinateOrder OrderOf(const ColumnSample& column) {
  const std::string word = HeaderWord(column.header);
  if (IsOneOf(word, kLonLatHeaders)) return CoordinateOrder::LonLat;
  if (IsOneOf(word, kLatLonHeaders)) return CoordinateOrder::LatLon;
  bool latLon = false;
  for (const Value& value : column.values) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) continue;
    const CoordinateHalves halves = SplitCoordinatePair(*text);
    if (ReadsAs(halves, true)) return CoordinateOrder::LonLat;
    latLon = latLon || ReadsAs(halves, false);
  }
  return latLon ? CoordinateOrder::LatLon : CoordinateOrder::LonLat;
}

// The word may stand anywhere in the header, so "站点名称" matches through "名称", unlike the coordinate
// headers, which must match as a whole.
bool NamesAPlace(const std::string& word) {
  return std::any_of(kNameWords.begin(), kNameWords.end(), [&word](std::string_view name) {
    return word.find(name) != std::string::npos;
  });
}

// Whether most of the column's filled cells are texts that are no coordinates.
bool HoldsTexts(const ColumnSample& column) {
  std::size_t filled = 0, texts = 0;
  for (const Value& value : column.values) {
    if (std::holds_alternative<std::monostate>(value)) continue;
    ++filled;
    const auto* text = std::get_if<std::string>(&value);
    if (text != nullptr && !ReadCoordinateCell(value, CoordinateAxis::Longitude).degrees) ++texts;
  }
  // More than half is needed here: 5 texts among 10 filled cells are not enough, 6 are.
  return filled > 0 && texts * 2 > filled;
}

// Headers are tried across all columns before any contents, so a column headed "name" wins over a
// column of texts to its left. Coordinate columns are passed over in both rounds; if neither finds
// a column, the first one is taken.
int NameColumn(const std::vector<ColumnSample>& columns, const PlaceColumns& place) {
  const auto isCoordinates = [&place](int column) {
    // With a combined column, `longitude` and `latitude` were not set by the guess, so comparing
    // with them would rule out columns that hold no coordinates.
    return place.coordinates ? column == *place.coordinates
                             : column == place.longitude || column == place.latitude;
  };
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    if (!isCoordinates(i) && NamesAPlace(HeaderWord(columns[i].header))) return i;
  }
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    if (!isCoordinates(i) && HoldsTexts(columns[i])) return i;
  }
  return 0;
}

std::string Explanation(const std::vector<ColumnSample>& columns, const PlaceColumns& place) {
  const auto header = [&columns](int i) { return columns[static_cast<std::size_t>(i)].header; };
  std::string line = "columns guessed from the header: name " + header(place.name);
  if (place.coordinates) {
    return line + ", coordinates " + header(*place.coordinates) +
           (place.order == CoordinateOrder::LonLat ? " (lonlat)" : " (latlon)");
  }
  return line + ", longitude " + header(place.longitude) + ", latitude " + header(place.latitude);
}

}  // namespace

ColumnGuess GuessPlaceColumns(const std::vector<ColumnSample>& columns) {
  // The size is tested first, as the cells of columns 1 and 2 are read only if there are three
  // columns. Headers play no part here: fitting contents are enough to leave the default columns
  // alone.
  const bool todayHolds = columns.size() >= 3 &&
                          HoldsCoordinates(columns[1], CoordinateAxis::Longitude) &&
                          HoldsCoordinates(columns[2], CoordinateAxis::Latitude);
  if (todayHolds) return {};
  PlaceColumns place;
  const auto longitude = FirstHeader(columns, [](const std::string& word) {
    return IsOneOf(word, kLongitudeHeaders) || word == "x";
  });
  const auto latitude = FirstHeader(columns, [](const std::string& word) {
    return IsOneOf(word, kLatitudeHeaders) || word == "y";
  });
  // Both headers are needed; a longitude header alone falls through to the search for a combined
  // column, and without one nothing is guessed.
  if (longitude && latitude) {
    place.longitude = *longitude;
    place.latitude = *latitude;
  } else if (const auto both = FirstHeader(columns, [](const std::string& word) {
               return IsOneOf(word, kUnorderedPairHeaders) || IsOneOf(word, kLonLatHeaders) ||
                      IsOneOf(word, kLatLonHeaders);
             })) {
    place.coordinates = *both;
    place.order = OrderOf(columns[static_cast<std::size_t>(*both)]);
  } else {
    return {};
  }
  place.name = NameColumn(columns, place);
  return {place, true, Explanation(columns, place)};
}

ColumnGuess GuessPlaceColumns(const Table& table) {
  std::vector<ColumnSample> columns(table.FieldCount());
  // Only the first 1000 records are sampled, so later cells have no influence on the guess.
  const std::size_t records = std::min(table.RecordCount(), kSampledRecords);
  for (std::size_t field = 0; field < columns.size(); ++field) {
    columns[field].header = table.FieldNames()[field];
    columns[field].values.reserve(records);
    for (std::size_t record = 0; record < records; ++record) {
      columns[field].values.push_back(table.Cell(record, field));
    }
  }
  return GuessPlaceColumns(columns);
}

}  // namespace merrowin
