#!/usr/bin/env bash
# Builds workbook fuzzers in build-fuzz (clang, no Qt) and runs them for SECONDS seconds in all.
#   fuzz/run.sh SECONDS [fuzz_open_workbook|fuzz_read_biff_stream|fuzz_read_xlsx|fuzz_read_ods]
# Without a target, fuzz_open_workbook, fuzz_read_xlsx and fuzz_read_ods share the time.
# fuzz_open_workbook takes whole files of any kind, seeded with the test fixtures and, when
# present, the shared real-world workbooks; fuzz_read_biff_stream takes the workbook stream
# alone, seeded with the streams of the .xls files; fuzz_read_xlsx and fuzz_read_ods take
# whole packages, seeded with the .xlsx/.xlsm or the .ods files and the small whole workbooks
# tests/fixtures/make_damaged_packages.py writes; they mutate one XML part at a time, packed
# into a valid zip again (fuzz/PackageMutator.cpp), with the reader's words (fuzz/*.dict).
# New inputs collect in build-fuzz/<target>-corpus; crashes are written to build-fuzz/.
# ASAN_OPTIONS=detect_leaks=0 runs about three times faster, without the leak check.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS [target]}
targets=("${2:-}")
[[ -z ${targets[0]} ]] && targets=(fuzz_open_workbook fuzz_read_xlsx fuzz_read_ods)
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
shared=$root/../shared

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DMERROWIN_FUZZ=ON -DMERROWIN_UI=OFF \
  -DMERROWIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

# The seed files of a target.
seed_files() {
  shopt -s nullglob
  local xls=("$root"/tests/fixtures/*.xls "$shared"/xls-corpus/*.xls)
  local xlsx=("$root"/tests/fixtures/*.xls[xm] "$shared"/xlsx-corpus/*.xls[xm])
  local ods=("$root"/tests/fixtures/*.ods "$shared"/xlsx-corpus/*.ods)
  case $1 in
    fuzz_read_xlsx) files=("${xlsx[@]}") ;;
    fuzz_read_ods) files=("${ods[@]}") ;;
    fuzz_read_biff_stream) files=("${xls[@]}") ;;
    *) files=("${xls[@]}" "${xlsx[@]}" "${ods[@]}") ;;
  esac
}

# libgsf leaks on some damaged directories; full stacks let the suppressions name it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
share=$((seconds / ${#targets[@]} > 0 ? seconds / ${#targets[@]} : 1))
for target in "${targets[@]}"; do
  seed_files "$target"
  seeds=$build/$target-seeds
  mkdir -p "$seeds" "$build/$target-corpus"
  options=()
  case $target in
    fuzz_read_xlsx) options=(-dict="$root/fuzz/xlsx.dict") ;;
    fuzz_read_ods) options=(-dict="$root/fuzz/ods.dict") ;;
  esac
  if [[ $target == fuzz_read_biff_stream ]]; then
    # The Workbook (or Book) stream of every seed file that has one (python3-xlrd reads OLE2).
    /usr/bin/python3 - "$seeds" "${files[@]}" <<'PY'
import os, sys
from xlrd.compdoc import CompDoc
for path in sys.argv[2:]:
    try:
        doc = CompDoc(open(path, "rb").read())
        stream = doc.get_named_stream("Workbook") or doc.get_named_stream("Book")
    except Exception:
        continue
    if stream:
        open(os.path.join(sys.argv[1], os.path.basename(path)), "wb").write(stream)
PY
  else
    cp -f "${files[@]}" "$seeds"/
  fi
  if ((${#options[@]} > 0)); then
    /usr/bin/python3 "$root/tests/fixtures/make_damaged_packages.py" "$build/damaged-packages" \
      --seeds "$build/package-seeds"
    kind=${target#fuzz_read_}
    cp -f "$build"/package-seeds/*."$kind" "$seeds"/
  fi
  # Packages keep their directory at the end: a seed cut to the length limit is no zip.
  max_len=65536
  [[ $target == fuzz_read_xlsx || $target == fuzz_read_ods || $target == fuzz_open_workbook ]] &&
    max_len=600000
  # A few bytes can place cells at A1 and IV65536: a legitimate table of 16.7 million cells
  # that takes seconds to fill and would hold the fuzzer back. Allocations over 256 MB count
  # as out-of-memory; fork mode notes them (and writes oom-* files to check) and goes on.
  # Crashes and timeouts still stop the run. verdict.sh keeps a run whose last job ran out of
  # memory a pass.
  (cd "$build" && "$root/fuzz/verdict.sh" "./fuzz/$target" -max_total_time="$share" \
    -max_len="$max_len" -fork=1 \
    -ignore_ooms=1 -ignore_timeouts=0 -ignore_crashes=0 -malloc_limit_mb=256 \
    -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 "${options[@]}" \
    "$build/$target-corpus" "$seeds")
done
