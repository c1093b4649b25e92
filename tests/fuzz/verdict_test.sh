#!/usr/bin/env bash
# fuzz/verdict.sh over real libFuzzer runs in fork mode, as fuzz/run.sh starts them, of stand-in
# targets that run out of memory, crash, leak or hang on every input: only the first may pass.
#   tests/fuzz/verdict_test.sh SOURCE_DIR
# Exits 77 (skipped) where clang cannot build libFuzzer targets.
set -uo pipefail
root=${1:?usage: verdict_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

if ! clang -fsanitize=fuzzer,address -DCRASH "$root/tests/fuzz/stand_in_target.c" \
  -o probe 2>/dev/null; then
  echo "no clang with libFuzzer: skipped"
  exit 77
fi
failures=0
# behaviour, expected verdict: pass (0) or fail (any other code), the unit timeout (long enough
# elsewhere for a report printed on a busy machine)
while read -r behaviour expected timeout; do
  clang -fsanitize=fuzzer,address "-D$behaviour" "$root/tests/fuzz/stand_in_target.c" \
    -o "$behaviour" || exit 1
  mkdir "corpus-$behaviour"
  "$root/fuzz/verdict.sh" "./$behaviour" -max_total_time=2 -fork=1 -ignore_ooms=1 \
    -ignore_timeouts=0 -ignore_crashes=0 -malloc_limit_mb=256 -rss_limit_mb=2048 \
    -timeout="$timeout" "corpus-$behaviour" >"$behaviour.log" 2>&1
  status=$?
  if [[ $expected == pass && $status -ne 0 || $expected == fail && $status -eq 0 ]]; then
    echo "FAIL: $behaviour: verdict $status, expected $expected"
    tail -n 20 "$behaviour.log"
    failures=$((failures + 1))
  else
    echo "ok: $behaviour: verdict $status"
  fi
done <<'ROWS'
RUN_OUT_OF_MEMORY pass 30
CRASH fail 30
LEAK fail 30
HANG fail 1
ROWS
exit $((failures > 0))
