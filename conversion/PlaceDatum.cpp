#include "conversion/PlaceDatum.h"

#include <algorithm>

#include "conversion/CoordinateText.h"

namespace merrowin {

void ConvertToWgs84(Place& place, Datum datum, DatumShifts* shifts) {
  if (datum == Datum::Wgs84 || !place.problems.empty()) return;
  if (!place.longitude.degrees || !place.latitude.degrees) return;
  const LonLat given{*place.longitude.degrees, *place.latitude.degrees};
  // Tested here rather than left to ToWgs84, so that a point it would leave as it is keeps
  // the very text it was typed with.
  if (!InChinaRegion(given)) return;
  const LonLat wgs84 = ToWgs84(datum, given.longitude, given.latitude);
  place.longitude.degrees = wgs84.longitude;
  place.longitude.documentText = DecimalDegreesText(wgs84.longitude);
  place.latitude.degrees = wgs84.latitude;
  place.latitude.documentText = DecimalDegreesText(wgs84.latitude);
  if (shifts) {
    ++shifts->points;
    shifts->largestMetres = std::max(shifts->largestMetres, DistanceMetres(given, wgs84));
  }
}

}  // namespace merrowin
