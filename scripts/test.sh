#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the whole project (window included) with warnings as errors, all tests (the window's
#      on Qt's offscreen platform, the benchmarks as a short smoke), then the Debian package
#      built from it and checked (scripts/check-package.sh);
#   2. the core again under AddressSanitizer and UndefinedBehaviorSanitizer (clang, no Qt):
#      the workbook fuzzer for a bounded time, then the unit tests once more.
# FUZZ_SECONDS (default 60) sets the fuzzing time; 0 skips it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

cmake -S . -B build -DMERROWIN_WERROR=ON
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2
bash scripts/check-package.sh build

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DMERROWIN_FUZZ=ON -DMERROWIN_UI=OFF \
  -DMERROWIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j2

seconds=${FUZZ_SECONDS:-60}
if ((seconds > 0)); then
  bash fuzz/run.sh "$seconds"
fi

# Full stacks on allocation, so the suppressions can name libgsf's own leaks.
ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp \
  ctest --test-dir build-fuzz --output-on-failure -j2
