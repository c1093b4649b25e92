#!/usr/bin/env bash
# Reads a full sheet as delimited text: the 1,048,575 records of bench/make_workbook.py as
# Excel's "CSV UTF-8" saves them, and the same text in GB18030 as Chinese Excel and WPS save
# CSV. Prints each read's time and the process's peak resident memory. Reading only; the
# conversion of a .csv is timed with the other formats once merrowin-cli opens it.
#   bash bench/delimited_text.sh      BUILD_DIR (default build-bench) is built in Release first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
work=$build/bench/delimited
records=1048575
mkdir -p "$work"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target merrowin_read_delimited_text >/dev/null
csv=$work/places-$records.csv
gbk=$work/places-$records-gb18030.csv
if [[ ! -f $csv || $root/bench/make_workbook.py -nt $csv ]]; then
  echo "Generating $(basename "$csv")"
  /usr/bin/python3 "$root/bench/make_workbook.py" "$csv" "$records"
fi
if [[ ! -f $gbk || $csv -nt $gbk ]]; then
  tail -c +4 "$csv" | iconv -f UTF-8 -t GB18030 >"$gbk"  # without the UTF-8 byte-order mark
fi

for file in "$csv" "$gbk"; do
  echo "$(basename "$file") ($(stat -c %s "$file") bytes):"
  /usr/bin/time -f "  whole process: %e s, peak %M KiB" \
    "$build/bench/merrowin_read_delimited_text" "$file" | sed 's/^/  /'
done
