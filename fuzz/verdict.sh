#!/usr/bin/env bash
# Runs a libFuzzer command in fork mode with -ignore_ooms=1 and exits with its verdict:
#   fuzz/verdict.sh FUZZER [ARGS...]
# Fork mode exits with the code of its last job, so a run whose last job happened to hit the
# memory limit ends with libFuzzer's out-of-memory code (71) although that input was ignored
# like every other one. That code counts as a pass here. A crash, a leak or a timeout stops the
# run at once with its own code (77 or 1 from a sanitizer, 70 for a timeout), which is passed on.
set -uo pipefail
readonly kOutOfMemory=71

"$@"
status=$?
if ((status == kOutOfMemory)); then
  echo "fuzz: the last job ran out of memory; out-of-memory inputs are ignored (oom-* files)" >&2
  status=0
fi
exit "$status"
