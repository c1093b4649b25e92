#!/usr/bin/env bash
# Times whole processes side by side on generated workbooks: .xls of 1k, 8k, 32k and 65,535
# records; the same 65,535 records as .xlsx and .ods; and a full .xlsx sheet of 1,048,575.
#   merrowin-cli             the conversion as users run it;
#   ogr2ogr -f KML           GDAL over a VRT that makes points of the longitude and latitude;
#   I/O floor                reading the workbook's bytes (cat), then writing as many bytes as
#                            merrowin's KML in 64 KiB blocks and flushing them (dd conv=fsync),
#                            as the writer does.
# The full sheet is written in the standard form (UTF-8, about half the classic form's bytes).
# Each is run ROUNDS times (default 5; the full sheet LARGE_ROUNDS, default 3), interleaved;
# medians, ratios and the peak resident memory go to bench/RESULTS.md and the chart to
# bench/time-vs-rows.png. The .ods is made by LibreOffice (libreoffice-calc-nogui). Then the three output
# forms (classic, standard, kmz) are timed the same way on the largest .xls workbook.
#   bash bench/compare.sh            BUILD_DIR (default build-bench) is built in Release first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
rounds=${ROUNDS:-5}
largeRounds=${LARGE_ROUNDS:-3}
sizes=(1000 8000 32000 65535)
fullSheet=1048575
work=$build/bench/compare
python=/usr/bin/python3  # Debian's python3-xlwt and python3-xlsxwriter serve this one only
# Other work on the machine slows every run alike; the file says how busy it was.
loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)
# GDAL guesses whether the first row names the fields; these sheets always have it.
export OGR_XLSX_HEADERS=FORCE OGR_ODS_HEADERS=FORCE

for tool in ogr2ogr gnuplot /usr/bin/time dd iconv soffice unzip; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing (bash scripts/install-deps.sh --bench)" >&2; exit 1; }
done
for module in xlwt xlsxwriter; do
  "$python" -c "import $module" 2>/dev/null || { echo "compare.sh: $python lacks $module (python3-$module)" >&2; exit 1; }
done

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

# Makes the workbook of $1 records in the format of $2's suffix, unless it is there already.
generate() {
  if [[ ! -f $2 || $root/bench/make_workbook.py -nt $2 ]]; then
    echo "Generating $(basename "$2")"
    "$python" "$root/bench/make_workbook.py" "$2" "$1"
  fi
}

# Times merrowin-cli (in the form FORM, classic unless set), ogr2ogr and the I/O floor on
# workbook $2 of $1 records, $3 rounds; a fourth argument "without-ogr2ogr" leaves GDAL out, "ogr2ogr-may-stop" accepts fewer
# placemarks from it (GDAL 3.6's ODS driver gives up on LibreOffice's repeated cells). Sets
# m, o, f (median µs), mRss, oRss (KiB), size and theirSize (bytes of the two KML files) and
# theirCount (ogr2ogr's placemarks).
compare() {
  local records=$1 workbook=$2 count=$3 gdal=${4:-with-ogr2ogr}
  local name vrt ours theirs filler ourCount
  name=$(basename "$workbook")
  vrt=$work/${name%.*}-${name##*.}.vrt
  cat >"$vrt" <<EOF
<OGRVRTDataSource>
  <OGRVRTLayer name="places">
    <SrcDataSource relativeToVRT="1">$name</SrcDataSource>
    <SrcLayer>sheet1</SrcLayer>
    <GeometryType>wkbPoint</GeometryType>
    <GeometryField encoding="PointFromColumns" x="经度" y="纬度"/>
  </OGRVRTLayer>
</OGRVRTDataSource>
EOF
  ours=$work/merrowin.kml
  theirs=$work/ogr2ogr.kml
  filler=$work/floor.bin
  rm -f "$theirs"

  # One warm-up each, so every round reads the workbook from the page cache; it also gives
  # the output size the floor writes, and the outputs to check.
  "$cli" --format "${FORM:-classic}" "$workbook" "$ours" >/dev/null
  size=$(stat -c %s "$ours")
  if [[ ${FORM:-classic} == classic ]]; then ourCount=$(placemarks_utf16 "$ours"); else ourCount=$(placemarks_utf8 "$ours"); fi
  theirCount=$records
  if [[ $gdal != without-ogr2ogr ]]; then
    ogr2ogr -f KML -dsco NameField=名称 "$theirs" "$vrt" 2>/dev/null || true
    theirCount=$(placemarks_utf8 "$theirs")
  fi
  if [[ $ourCount != "$records" || ($theirCount != "$records" && $gdal != ogr2ogr-may-stop) ]]; then
    echo "compare.sh: placemarks of $name: merrowin $ourCount, ogr2ogr $theirCount, wanted $records" >&2
    exit 1
  fi

  : >"$work/m.txt"; : >"$work/o.txt"; : >"$work/f.txt"
  for ((round = 1; round <= count; ++round)); do
    echo "  $name, round $round/$count"
    measure "$cli" --format "${FORM:-classic}" "$workbook" "$ours" >>"$work/m.txt"
    if [[ $gdal != without-ogr2ogr ]]; then
      rm -f "$theirs"
      measure ogr2ogr -f KML -dsco NameField=名称 "$theirs" "$vrt" >>"$work/o.txt"
    fi
    measure bash -c 'floor "$@"' floor "$workbook" "$filler" "$size" >>"$work/f.txt"
  done
  rm -f "$filler"
  [[ -s $work/o.txt ]] || echo "0 0" >"$work/o.txt"

  m=$(cut -d' ' -f1 "$work/m.txt" | median); o=$(cut -d' ' -f1 "$work/o.txt" | median)
  f=$(cut -d' ' -f1 "$work/f.txt" | median)
  mRss=$(cut -d' ' -f2 "$work/m.txt" | largest); oRss=$(cut -d' ' -f2 "$work/o.txt" | largest)
  theirSize=0
  if [[ -f $theirs ]]; then theirSize=$(stat -c %s "$theirs"); fi
  rm -f "$theirs" "$ours"
}

data=$work/times.dat
echo "# records merrowin_s ogr2ogr_s floor_s" >"$data"
rows_md=""
previousRecords=0
previousMicroseconds=0
for records in "${sizes[@]}"; do
  workbook=$work/places-$records.xls
  generate "$records" "$workbook"
  compare "$records" "$workbook" "$rounds"
  echo "$records $(awk -v m="$m" -v o="$o" -v f="$f" 'BEGIN { printf "%.4f %.4f %.4f", m / 1e6, o / 1e6, f / 1e6 }')" >>"$data"
  rows_md+=$(awk -v r="$records" -v m="$m" -v o="$o" -v f="$f" -v mr="$mRss" -v orr="$oRss" \
    -v s="$size" -v ts="$theirSize" -v pr="$previousRecords" -v pm="$previousMicroseconds" 'BEGIN {
      printf "| %d | %.3f | %.3f | %.3f | %.1f× | %.2f× | %.1f | %.1f | %.1f | %.2f | %.1f | %.2f |\n",
        r, m / 1e6, o / 1e6, f / 1e6, o / m, m / f, mr / 1024, orr / 1024, s / 1048576,
        mr * 1024 / s, ts / 1048576, (m - pm) / 1e3 / ((r - pr) / 1000) }')$'\n'
  previousRecords=$records
  previousMicroseconds=$m
done
xlsVerdict=$(awk -v m="$m" -v f="$f" 'BEGIN {
  printf "| 65,535 × 10 .xls → classic: within 1.4× the floor | %.2f× | %s |\n",
    m / f, (m / f <= 1.4) ? "met" : "not met" }')

# The same 65,535 records in each format the reader takes, the .xls (timed again, in the same
# run) the yardstick of the others.
formats_md=""
xlsMicroseconds=0
for suffix in xls xlsx ods; do
  workbook=$work/places-65535.$suffix
  generate 65535 "$workbook"
  compare 65535 "$workbook" "$rounds" ogr2ogr-may-stop
  [[ $suffix != xls ]] || xlsMicroseconds=$m
  formats_md+=$(awk -v n=".$suffix" -v b="$(stat -c %s "$workbook")" -v m="$m" -v o="$o" \
    -v x="$xlsMicroseconds" -v mr="$mRss" -v orr="$oRss" -v s="$size" -v ts="$theirSize" \
    -v tc="$theirCount" 'BEGIN {
      printf "| %s | %.1f | %.3f | %.3f | %.1f× | %.2f× | %.1f | %.1f | %.1f | %.2f | %.1f | %d |\n",
        n, b / 1048576, m / 1e6, o / 1e6, o / m, m / x, mr / 1024, orr / 1024, s / 1048576,
        mr * 1024 / s, ts / 1048576, tc }')$'\n'
done

# A full sheet: as many records as .xlsx holds under its header row.
workbook=$work/places-$fullSheet.xlsx
generate "$fullSheet" "$workbook"
FORM=standard compare "$fullSheet" "$workbook" "$largeRounds"
full_md=$(awk -v r="$fullSheet" -v b="$(stat -c %s "$workbook")" -v m="$m" -v o="$o" -v f="$f" \
  -v mr="$mRss" -v orr="$oRss" -v s="$size" 'BEGIN {
    printf "| %d | %.1f | %.2f | %.2f | %.2f | %.1f× | %.2f× | %.1f | %.1f | %.1f | %.3f |\n",
      r, b / 1048576, m / 1e6, o / 1e6, f / 1e6, o / m, m / f, mr / 1024, orr / 1024,
      s / 1048576, mr * 1024 / s }')
fullVerdicts=$(awk -v m="$m" -v o="$o" -v f="$f" -v mr="$mRss" -v s="$size" 'BEGIN {
  printf "| 1,048,575 × 10 .xlsx → standard: at least 4× faster than ogr2ogr | %.1f× | %s |\n",
    o / m, (o / m >= 4) ? "met" : "not met"
  printf "| 1,048,575 × 10 .xlsx → standard: within 3× the floor | %.2f× | %s |\n",
    m / f, (m / f <= 3) ? "met" : "not met"
  printf "| 1,048,575 × 10 .xlsx → standard: peak memory at most 1/8 of the KML | %.3f | %s |\n",
    mr * 1024 / s, (mr * 1024 / s <= 0.125) ? "met" : "not met" }')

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
  经度/纬度 (\`PointFromColumns\`) over the layer \`sheet1\` of GDAL's XLS, XLSX or ODS driver
  (first row forced as field names); UTF-8 output, not flushed.
  Both outputs are checked to hold one placemark per record.
- **Workbooks**: \`bench/make_workbook.py\`, the same cells in every format: .xls by xlwt,
  .xlsx by XlsxWriter (texts in the shared strings), .ods by LibreOffice from the .xls.
- **I/O floor**: \`cat WORKBOOK >/dev/null\`, then \`dd bs=64K conv=fsync\` of as many bytes as
  merrowin's KML.

| records | merrowin s | ogr2ogr s | floor s | ogr2ogr ÷ merrowin | merrowin ÷ floor | merrowin peak MiB | ogr2ogr peak MiB | merrowin KML MiB | merrowin peak ÷ KML | ogr2ogr KML MiB | merrowin ms per 1k more records |
|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
${rows_md}
![time against records](time-vs-rows.png)

## The same 65,535 records as .xls, .xlsx and .ods

| format | workbook MiB | merrowin s | ogr2ogr s | ogr2ogr ÷ merrowin | merrowin ÷ .xls | merrowin peak MiB | ogr2ogr peak MiB | merrowin KML MiB | merrowin peak ÷ KML | ogr2ogr KML MiB | ogr2ogr placemarks |
|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
${formats_md}

Targets: merrowin at least 1.5× faster than ogr2ogr on the same file, within 2× of the .xls,
peak memory below the KML's size.

## A full .xlsx sheet (median of $largeRounds round(s))

\`merrowin-cli --format standard\`; ogr2ogr as above.

| records | workbook MiB | merrowin s | ogr2ogr s | floor s | ogr2ogr ÷ merrowin | merrowin ÷ floor | merrowin peak MiB | ogr2ogr peak MiB | merrowin KML MiB | merrowin peak ÷ KML |
|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
${full_md}

Target: peak memory under a quarter of the KML's size.

## Against the I/O floor and ogr2ogr on the largest sheets

| target | measured | |
|---|---:|---|
${xlsVerdict}
${fullVerdicts}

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
