#!/usr/bin/env bash
# Builds a workbook fuzzer in build-fuzz (clang, no Qt) and runs it for SECONDS seconds.
#   fuzz/run.sh SECONDS [fuzz_open_workbook|fuzz_read_biff_stream]
# fuzz_open_workbook (the default) takes whole files, seeded with the test fixtures and, when
# present, the shared real-world workbooks; fuzz_read_biff_stream takes the workbook stream
# alone, seeded with the streams of those files. New inputs collect in
# build-fuzz/<target>-corpus; crashes are written to build-fuzz/.
# ASAN_OPTIONS=detect_leaks=0 runs about three times faster, without the leak check.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS [fuzz_open_workbook|fuzz_read_biff_stream]}
target=${2:-fuzz_open_workbook}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DMERROWIN_FUZZ=ON -DMERROWIN_UI=OFF \
  -DMERROWIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target "$target"

files=("$root"/tests/fixtures/*.xls)
[[ -d $root/../shared/xls-corpus ]] && files+=("$root"/../shared/xls-corpus/*.xls)
seeds=$build/$target-seeds
mkdir -p "$seeds" "$build/$target-corpus"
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

cd "$build"
# libgsf leaks on some damaged directories; full stacks let the suppressions name it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
# A few bytes can place cells at A1 and IV65536: a legitimate table of 16.7 million cells
# that takes seconds to fill and would hold the fuzzer back. Allocations over 256 MB count
# as out-of-memory; fork mode notes them (and writes oom-* files to check) and goes on.
# Crashes and timeouts still stop the run. verdict.sh keeps a run whose last job ran out of
# memory a pass.
exec "$root/fuzz/verdict.sh" "./fuzz/$target" -max_total_time="$seconds" -max_len=65536 \
  -fork=1 -ignore_ooms=1 \
  -ignore_timeouts=0 -ignore_crashes=0 -malloc_limit_mb=256 -rss_limit_mb=2048 -timeout=30 \
  -print_final_stats=1 "$build/$target-corpus" "$seeds"
