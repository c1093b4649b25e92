#!/usr/bin/env bash
# Fails when a layer includes one above it: source/ below conversion/, both below the faces,
# and no Qt anywhere in the core.
set -u
cd "$(dirname "$0")/.."
status=0
check() {  # folder, pattern of includes it must not have, what that would mean
  local hits
  hits=$(grep -rnE "^#include [<\"]($2)" "$1" --include='*.h' --include='*.cpp' --include='*.in')
  if [[ -n "$hits" ]]; then
    printf '%s must not include %s:\n%s\n' "$1/" "$3" "$hits"
    status=1
  fi
}
check source 'conversion/|ui/|cli/|Q' 'conversion/, the faces or Qt'
check conversion 'ui/|cli/|Q' 'the faces or Qt'
exit $status
