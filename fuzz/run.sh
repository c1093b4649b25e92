#!/usr/bin/env bash
# Builds the workbook fuzzer in build-fuzz (clang, no Qt) and runs it for SECONDS seconds,
# seeded with the test fixtures and, when present, the shared real-world workbooks.
# New inputs collect in build-fuzz/fuzz-corpus; crashes are written to build-fuzz/.
# ASAN_OPTIONS=detect_leaks=0 runs about three times faster, without the leak check.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DMERROWIN_FUZZ=ON -DMERROWIN_UI=OFF \
  -DMERROWIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target fuzz_open_workbook

seeds=("$root/tests/fixtures")
[[ -d $root/../shared/xls-corpus ]] && seeds+=("$root/../shared/xls-corpus")
mkdir -p "$build/fuzz-corpus"
cd "$build"
# libgsf leaks on some damaged directories; full stacks let the suppressions name it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
exec ./fuzz/fuzz_open_workbook -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -timeout=10 -print_final_stats=1 "$build/fuzz-corpus" "${seeds[@]}"
