// The cost of reading a sheet's coordinates as GCJ-02 or BD-09: 65,535 points (the largest
// .xls sheet) turned into WGS-84, and also written as the document's decimal text, to set
// against BM_RunConversion of the 65,535-record workbook in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/CoordinateText.h"
#include "conversion/Datum.h"

namespace merrowin {
namespace {

constexpr std::size_t kPoints = 65535;

// Points spread over China's extent by a fixed sequence, so every run converts the same.
const std::vector<LonLat>& PointsInChina() {
  static const std::vector<LonLat> points = [] {
    std::vector<LonLat> made;
    std::uint64_t state = 1;
    const auto next = [&state] {
      state = state * 6364136223846793005u + 1442695040888963407u;
      return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    };
    for (std::size_t i = 0; i < kPoints; ++i) {
      const double longitude = 73.5 + 61.5 * next();
      made.push_back({longitude, 18.0 + 35.5 * next()});
    }
    return made;
  }();
  return points;
}

void BM_ToWgs84(benchmark::State& state, Datum datum, bool written) {
  const std::vector<LonLat>& points = PointsInChina();
  std::string longitude;
  std::string latitude;
  for (auto _ : state) {
    for (const LonLat point : points) {
      const LonLat wgs84 = ToWgs84(datum, point.longitude, point.latitude);
      if (written) {
        longitude = DecimalDegreesText(wgs84.longitude);
        latitude = DecimalDegreesText(wgs84.latitude);
        benchmark::DoNotOptimize(longitude.data());
        benchmark::DoNotOptimize(latitude.data());
      } else {
        benchmark::DoNotOptimize(wgs84);
      }
    }
  }
  state.counters["points"] = static_cast<double>(points.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

BENCHMARK_CAPTURE(BM_ToWgs84, gcj02, Datum::Gcj02, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ToWgs84, bd09, Datum::Bd09, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ToWgs84, gcj02_written, Datum::Gcj02, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ToWgs84, bd09_written, Datum::Bd09, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merrowin
