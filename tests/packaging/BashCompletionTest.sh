#!/usr/bin/env bash
# Completes command lines with the packaged bash completion against the built merrowin-cli and
# compares the offers with what each line expects.
#   BashCompletionTest.sh path/to/merrowin-cli path/to/merrowin-cli.bash-completion
set -uo pipefail
cli=$(realpath "$1")
completion=$(realpath "$2")
framework=/usr/share/bash-completion/bash_completion
if [[ ! -r $framework ]]; then
  echo "$framework is missing: install bash-completion (scripts/install-deps.sh)" >&2
  exit 1
fi
source "$framework"
source "$completion"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && mkdir maps && touch places.xls places.XLSX notes.txt points.csv old.kml pin.png

# Offers for LINE, completed at its end, sorted and on one line.
offers() {
  COMP_LINE=$cli${1#merrowin-cli} COMP_POINT=${#COMP_LINE}
  read -ra COMP_WORDS <<<"$COMP_LINE"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _merrowin_cli "$cli" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

failures=0
while IFS='|' read -r line expected; do
  got=$(offers "$line")
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$line' offers '$got', expected '$expected'"
    ((failures++))
  fi
done <<'CASES'
merrowin-cli --fi|--field-count --field-width
merrowin-cli --con|--content-width
merrowin-cli --c|--color-column --columns --content-width --coordinate-order --coordinates-column
merrowin-cli --coordinate-order |latlon lonlat
merrowin-cli --coordinate-order=la|latlon
merrowin-cli --list-sheets |maps notes.txt places.XLSX places.xls points.csv
merrowin-cli --sheet |
merrowin-cli --sheet 2 p|places.XLSX places.xls points.csv
merrowin-cli --f|--field-count --field-width --folder-column --format
merrowin-cli --t|--time-column --time-end-column --time-zone
merrowin-cli --no|--no-fields
merrowin-cli --time-zone |+08:00 Z
merrowin-cli --color-column |
merrowin-cli --format |classic kmz standard
merrowin-cli --format=s|standard
merrowin-cli --d|--datum --delimiter
merrowin-cli --da|--datum
merrowin-cli --datum |bd09 gcj02 wgs84
merrowin-cli --datum=g|gcj02
merrowin-cli --datum bd09 places.xls |maps old.kml
merrowin-cli --format kmz places.xls |maps old.kml
merrowin-cli --field-width |
merrowin-cli --icon |maps notes.txt old.kml pin.png places.XLSX places.xls points.csv
merrowin-cli --icon=p|pin.png places.XLSX places.xls points.csv
merrowin-cli |maps notes.txt places.XLSX places.xls points.csv
merrowin-cli --field-count 3 p|places.XLSX places.xls points.csv
merrowin-cli places.xls |maps old.kml
merrowin-cli --icon pin.png places.xls |maps old.kml
merrowin-cli places.xls old.kml |
merrowin-cli -- |maps notes.txt places.XLSX places.xls points.csv
CASES
exit $((failures > 0))
