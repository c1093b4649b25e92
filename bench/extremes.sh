#!/usr/bin/env bash
# Memory that follows the cells, not the bounding box: opens the sheet with values only in its
# first and last cells, and converts the sheet with every cell filled (65,536 x 256), printing
# time and peak resident memory of each.
#   bash bench/extremes.sh            BUILD_DIR (default build-bench) is built in Release first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
work=$build/bench/extremes
mkdir -p "$work"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target merrowin-cli merrowin_bench >/dev/null
[[ -f $work/full.xls ]] || /usr/bin/python3 "$root/bench/make_extreme_sheets.py" "$work"

echo "Opening corners.xls (A1 and IV65536):"
"$build/bench/merrowin_bench" --workbook="$work/corners.xls" --benchmark_filter=BM_OpenWorkbook \
  --benchmark_min_time=0.5 2>/dev/null | grep BM_OpenWorkbook
for sheet in corners full; do
  /usr/bin/time -f "$sheet.xls converted: %e s, peak %M KiB" \
    "$build/cli/merrowin-cli" "$work/$sheet.xls" "$work/$sheet.kml" >/dev/null
  echo "  KML: $(stat -c %s "$work/$sheet.kml") bytes"
  rm -f "$work/$sheet.kml"
done
