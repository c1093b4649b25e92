#!/usr/bin/env bash
# Converts a full sheet, the 1,048,575 records of bench/make_workbook.py, once as .xlsx and once
# as the .csv Excel's "CSV UTF-8" saves of it, with merrowin-cli built in Release. Prints each
# conversion's wall time and peak resident memory, and the peak as a share of the KML's size.
# Targets: the .csv no slower than the .xlsx, its peak under a quarter of the KML.
#   bash bench/csv_vs_xlsx.sh [RECORDS]    BUILD_DIR (default build-bench) is built first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
records=${1:-1048575}
work=$build/bench/csv-vs-xlsx
mkdir -p "$work"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target merrowin-cli >/dev/null
for suffix in xlsx csv; do
  file=$work/places-$records.$suffix
  if [[ ! -f $file || $root/bench/make_workbook.py -nt $file ]]; then
    echo "Generating $(basename "$file")"
    /usr/bin/python3 "$root/bench/make_workbook.py" "$file" "$records"
  fi
done

echo "| workbook | MiB | s | peak MiB | KML MiB | peak ÷ KML |"
echo "|---|---:|---:|---:|---:|---:|"
for suffix in xlsx csv; do
  file=$work/places-$records.$suffix
  kml=$work/out-$suffix.kml
  /usr/bin/time -o "$work/time" -f "%e %M" "$build/cli/merrowin-cli" "$file" "$kml" >/dev/null
  read -r seconds peakKiB <"$work/time"
  awk -v name="$(basename "$file")" -v size="$(stat -c %s "$file")" -v s="$seconds" \
      -v peak="$peakKiB" -v kml="$(stat -c %s "$kml")" \
      'BEGIN { printf "| %s | %.1f | %.2f | %.1f | %.1f | %.3f |\n", name, size / 1048576, s,
               peak / 1024, kml / 1048576, peak * 1024 / kml }'
  rm -f "$kml"
done
