#!/usr/bin/env bash
# Shows that layering.sh catches what it is there to catch: a copy of the tree passes, and the
# same copy with one forbidden include planted fails, naming the planted line.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
plants=(  # file to plant in | include planted
  "source/xls/XlsReader.cpp|source/xlsx/XlsxReader.h"
  "source/ods/OdsReader.cpp|source/xls/Globals.h"
  "source/xlsx/XlsxReader.cpp|conversion/KmlBuilder.h"
)
copy() {
  rm -rf "$scratch/tree" && mkdir "$scratch/tree"
  cp -r "$root/source" "$root/conversion" "$scratch/tree/"
}
copy
if ! bash "$root/tests/layering.sh" "$scratch/tree" >/dev/null; then
  echo "the untouched tree already fails"
  exit 1
fi
for plant in "${plants[@]}"; do
  file=${plant%%|*} include=${plant#*|}
  copy
  printf '#include "%s"\n' "$include" >>"$scratch/tree/$file"
  if output=$(bash "$root/tests/layering.sh" "$scratch/tree"); then
    echo "not caught: $file including $include"
    status=1
  elif [[ "$output" != *"$file:"*"$include"* ]]; then
    printf 'caught, but the report does not name %s including %s:\n%s\n' "$file" "$include" "$output"
    status=1
  fi
done
exit $status
