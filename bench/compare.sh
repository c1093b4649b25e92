#!/usr/bin/env bash
# Times whole processes side by side on generated workbooks of 1k, 8k, 32k and 65,535 records:
#   merrowin-cli             the conversion as users run it;
#   ogr2ogr -f KML           GDAL over a VRT that makes points of the longitude and latitude;
#   I/O floor                reading the workbook's bytes (cat), then writing as many bytes as
#                            merrowin's KML in 64 KiB blocks and flushing them (dd conv=fsync),
#                            as the writer does.
# Each is run ROUNDS times (default 5), interleaved; medians, ratios and the peak resident
# memory go to bench/RESULTS.md and the chart to bench/time-vs-rows.png. Then the three output
# forms (classic, standard, kmz) are timed the same way on the largest workbook.
#   bash bench/compare.sh            BUILD_DIR (default build-bench) is built in Release first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-5}
sizes=(1000 8000 32000 65535)
work=$build/bench/compare
python=/usr/bin/python3  # Debian's python3-xlwt serves this one only
# Other work on the machine slows every run alike; the file says how busy it was.
loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)

for tool in ogr2ogr gnuplot /usr/bin/time dd iconv unzip; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done
"$python" -c 'import xlwt' 2>/dev/null || { echo "compare.sh: $python lacks xlwt (python3-xlwt)" >&2; exit 1; }

echo "Building merrowin-cli (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target merrowin-cli >/dev/null
cli=$build/cli/merrowin-cli
mkdir -p "$work"

# Runs a command once; prints "microseconds peak-KiB". Wall time from the clock, memory from
# time. Dirty pages that earlier runs left (ogr2ogr does not flush its output) are put on disk
# first, so no run pays for another's writeback.
measure() {
  local started ended
  sync
  started=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" || {
    echo "compare.sh: failed: $*" >&2
    cat "$work/stderr.txt" >&2
    exit 1
  }
  ended=$(date +%s%N)
  echo "$(( (ended - started) / 1000 )) $(tail -n 1 "$work/time.txt")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { sort -n | tail -n 1; }

placemarks_utf16() { iconv -f UTF-16 -t UTF-8 "$1" | grep -o '<Placemark>' | wc -l; }
placemarks_utf8() { grep -o '<Placemark>' "$1" | wc -l; }

floor() {  # the I/O floor: read the workbook, write and flush an output of $3 bytes
  cat "$1" >/dev/null
  rm -f "$2"
  dd if=/dev/zero of="$2" bs=64K count="$3" iflag=count_bytes conv=fsync status=none
}
export -f floor

data=$work/times.dat
echo "# records merrowin_s ogr2ogr_s floor_s" >"$data"
rows_md=""
previousRecords=0
previousMicroseconds=0
for records in "${sizes[@]}"; do
  workbook=$work/places-$records.xls
  if [[ ! -f $workbook || $root/bench/make_workbook.py -nt $workbook ]]; then
    echo "Generating $records records"
    "$python" "$root/bench/make_workbook.py" "$workbook" "$records"
  fi
  vrt=$work/places-$records.vrt
  cat >"$vrt" <<EOF
<OGRVRTDataSource>
  <OGRVRTLayer name="places">
    <SrcDataSource relativeToVRT="1">places-$records.xls</SrcDataSource>
    <SrcLayer>sheet1</SrcLayer>
    <GeometryType>wkbPoint</GeometryType>
    <GeometryField encoding="PointFromColumns" x="经度" y="纬度"/>
  </OGRVRTLayer>
</OGRVRTDataSource>
EOF
  ours=$work/merrowin-$records.kml
  theirs=$work/ogr2ogr-$records.kml
  filler=$work/floor-$records.bin

  # One warm-up each, so every round reads the workbook from the page cache; it also gives
  # the output size the floor writes, and the outputs to check.
  "$cli" "$workbook" "$ours" >/dev/null
  rm -f "$theirs"
  ogr2ogr -f KML -dsco NameField=名称 "$theirs" "$vrt" 2>/dev/null
  size=$(stat -c %s "$ours")
  ourCount=$(placemarks_utf16 "$ours")
  theirCount=$(placemarks_utf8 "$theirs")
  if [[ $ourCount != "$records" || $theirCount != "$records" ]]; then
    echo "compare.sh: placemarks for $records records: merrowin $ourCount, ogr2ogr $theirCount" >&2
    exit 1
  fi

  : >"$work/m.txt"; : >"$work/o.txt"; : >"$work/f.txt"
  for ((round = 1; round <= rounds; ++round)); do
    echo "  $records records, round $round/$rounds"
    measure "$cli" "$workbook" "$ours" >>"$work/m.txt"
    rm -f "$theirs"
    measure ogr2ogr -f KML -dsco NameField=名称 "$theirs" "$vrt" >>"$work/o.txt"
    measure bash -c 'floor "$@"' floor "$workbook" "$filler" "$size" >>"$work/f.txt"
  done
  rm -f "$filler"

  m=$(cut -d' ' -f1 "$work/m.txt" | median); o=$(cut -d' ' -f1 "$work/o.txt" | median)
  f=$(cut -d' ' -f1 "$work/f.txt" | median)
  mRss=$(cut -d' ' -f2 "$work/m.txt" | largest); oRss=$(cut -d' ' -f2 "$work/o.txt" | largest)
  theirSize=$(stat -c %s "$theirs")
  echo "$records $(awk -v m="$m" -v o="$o" -v f="$f" 'BEGIN { printf "%.4f %.4f %.4f", m / 1e6, o / 1e6, f / 1e6 }')" >>"$data"
  rows_md+=$(awk -v r="$records" -v m="$m" -v o="$o" -v f="$f" -v mr="$mRss" -v orr="$oRss" \
    -v s="$size" -v ts="$theirSize" -v pr="$previousRecords" -v pm="$previousMicroseconds" 'BEGIN {
      printf "| %d | %.3f | %.3f | %.3f | %.1f× | %.2f× | %.1f | %.1f | %.1f | %.2f | %.1f | %.2f |\n",
        r, m / 1e6, o / 1e6, f / 1e6, o / m, m / f, mr / 1024, orr / 1024, s / 1048576,
        mr * 1024 / s, ts / 1048576, (m - pm) / 1e3 / ((r - pr) / 1000) }')$'\n'
  previousRecords=$records
  previousMicroseconds=$m
  rm -f "$theirs" "$ours"
done

# The three forms on the largest workbook, interleaved: the standard form writes about half the
# classic form's bytes, the KMZ compresses them on the writer's thread.
largestWorkbook=$work/places-${sizes[-1]}.xls
forms=(classic standard kmz)
for form in "${forms[@]}"; do : >"$work/form-$form.txt"; done
for ((round = 1; round <= rounds; ++round)); do
  echo "  forms on ${sizes[-1]} records, round $round/$rounds"
  for form in "${forms[@]}"; do
    measure "$cli" --format "$form" "$largestWorkbook" "$work/form.$form" >>"$work/form-$form.txt"
  done
done
formCounts="$(placemarks_utf16 "$work/form.classic") $(placemarks_utf8 "$work/form.standard")"
formCounts+=" $(unzip -p "$work/form.kmz" doc.kml | grep -o '<Placemark>' | wc -l)"
if [[ $formCounts != "${sizes[-1]} ${sizes[-1]} ${sizes[-1]}" ]]; then
  echo "compare.sh: placemarks in the classic, standard and kmz files: $formCounts" >&2
  exit 1
fi
declare -A formSeconds
forms_md=""
for form in "${forms[@]}"; do
  formSeconds[$form]=$(cut -d' ' -f1 "$work/form-$form.txt" | median)
done
for form in "${forms[@]}"; do
  rss=$(cut -d' ' -f2 "$work/form-$form.txt" | largest)
  forms_md+=$(awk -v f="$form" -v t="${formSeconds[$form]}" -v c="${formSeconds[classic]}" \
    -v s="${formSeconds[standard]}" -v r="$rss" -v b="$(stat -c %s "$work/form.$form")" 'BEGIN {
      printf "| %s | %.3f | %.2f× | %.2f× | %.1f | %.1f |\n", f, t / 1e6, t / c, t / s, r / 1024,
        b / 1048576 }')$'\n'
  rm -f "$work/form.$form"
done

# The chart: all three, and merrowin against the floor on a scale where both show.
gnuplot <<EOF
set terminal pngcairo size 1100,460 font ",10"
set output "$root/bench/time-vs-rows.png"
set multiplot layout 1,2 title "Whole-process time against records (median of $rounds round(s))"
set xlabel "records"
set ylabel "seconds"
set key top left
set grid
set xrange [0:70000]
set yrange [0:*]
plot "$data" using 1:3 with linespoints lw 2 pt 7 title "ogr2ogr -f KML", \
     "$data" using 1:2 with linespoints lw 2 pt 5 title "merrowin-cli", \
     "$data" using 1:4 with linespoints lw 2 pt 9 title "I/O floor (cat + dd conv=fsync)"
set title "merrowin-cli and the I/O floor"
plot "$data" using 1:2 with linespoints lw 2 pt 5 lc 2 title "merrowin-cli", \
     "$data" using 1:4 with linespoints lw 2 pt 9 lc 3 title "I/O floor"
unset multiplot
EOF

cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)
memory=$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
filesystem=$(df -T "$work" | awk 'NR == 2 { print $2 }')
gdal=$(ogr2ogr --version | cut -d, -f1)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler="$("$compiler" --version | head -n 1)"

cat >"$root/bench/RESULTS.md" <<EOF
# merrowin-cli against ogr2ogr and the I/O floor

Produced by \`bash bench/compare.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'). Whole processes,
median wall time of $rounds round(s), interleaved, workbooks read from the page cache, \`sync\`
before every run. Peak memory is the largest maximum resident set size of the rounds
(\`/usr/bin/time\`).

- **merrowin-cli**: \`merrowin-cli WORKBOOK OUTPUT\` (all 10 columns in every description,
  UTF-16LE output written to a temporary file, flushed with fsync and renamed).
- **ogr2ogr**: \`ogr2ogr -f KML -dsco NameField=名称 OUTPUT VRT\`, the VRT making points of
  经度/纬度 (\`PointFromColumns\`) over the XLS layer \`sheet1\`; UTF-8 output, not flushed.
  Both outputs are checked to hold one placemark per record.
- **I/O floor**: \`cat WORKBOOK >/dev/null\`, then \`dd bs=64K conv=fsync\` of as many bytes as
  merrowin's KML.

| records | merrowin s | ogr2ogr s | floor s | ogr2ogr ÷ merrowin | merrowin ÷ floor | merrowin peak MiB | ogr2ogr peak MiB | merrowin KML MiB | merrowin peak ÷ KML | ogr2ogr KML MiB | merrowin ms per 1k more records |
|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
${rows_md}
![time against records](time-vs-rows.png)

Targets for the largest workbook: merrowin at least 10× faster than ogr2ogr, within 3× of the
floor, peak memory no larger than its KML file, time growing linearly with records: the last
column, the time each further 1,000 records cost since the row above (the first row includes
start-up and the flush's fixed latency), stays level.

## The three forms

\`merrowin-cli --format FORM\` on the ${sizes[-1]}-record workbook, the same rounds interleaved
(median wall time, largest peak). Targets: standard faster than classic, kmz within 2× of
standard.

| form | s | ÷ classic | ÷ standard | peak MiB | file MiB |
|---|---:|---:|---:|---:|---:|
${forms_md}
Machine: ${cpu}, $(nproc) cores, ${memory}, Linux $(uname -r), ${filesystem} file system;
${gdal}; merrowin built in Release with ${compiler}.
Load average (1, 5, 15 minutes) before the runs ${loadBefore}, after them $(cut -d' ' -f1-3 /proc/loadavg).
EOF
echo "Wrote $root/bench/RESULTS.md and $root/bench/time-vs-rows.png"
cat "$root/bench/RESULTS.md"
