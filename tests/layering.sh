#!/usr/bin/env bash
# Fails when a layer includes one above it: source/ below conversion/, both below the faces,
# and no Qt anywhere in the core. The readers (one folder of source/ per format) are siblings:
# none includes another, and what they share lives in source/ itself or source/package/.
# Checks the tree it is given, or else the one it lives in.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
status=0
readers=(xls xlsx ods csv)
check() {  # folder, pattern of includes it must not have, what that would mean
  [[ -d "$1" ]] || return 0
  local hits
  hits=$(grep -rnE "^#include [<\"]($2)" "$1" --include='*.h' --include='*.cpp' --include='*.in')
  if [[ -n "$hits" ]]; then
    printf '%s must not include %s:\n%s\n' "$1/" "$3" "$hits"
    status=1
  fi
}
check source 'conversion/|ui/|cli/|Q' 'conversion/, the faces or Qt'
check conversion 'ui/|cli/|Q' 'the faces or Qt'
for reader in "${readers[@]}"; do
  others=""
  for other in "${readers[@]}"; do
    [[ "$other" != "$reader" ]] && others+="${others:+|}source/$other/"
  done
  check "source/$reader" "$others" 'another reader'
done
exit $status
