#!/usr/bin/env bash
# Starts the window under a virtual X server with a workbook open and saves a picture of it
# into docs/screenshot.png.
#   scripts/screenshot.sh [build-dir] [workbook]
# Defaults: ./build and examples/places.xls. Needs xvfb-run, openbox (the window manager that
# frames the window and gives it the focus), xwininfo and ImageMagick's import.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
workbook=$(realpath "${2:-$root/examples/places.xls}")
output=$root/docs/screenshot.png

if [[ ! -x $build/ui/merrowin ]]; then
  echo "screenshot.sh: $build/ui/merrowin not found; build first" >&2
  exit 2
fi

export MERROWIN_BIN=$build/ui/merrowin MERROWIN_WORKBOOK=$workbook MERROWIN_SHOT=$output
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# Settings of their own, so the window opens at its first size whatever a user's run remembered.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1600x900x24 -dpi 96" bash -c '
  set -euo pipefail
  openbox &
  wm=$!
  sleep 0.5
  "$MERROWIN_BIN" "$MERROWIN_WORKBOOK" &
  app=$!
  # Wait for the window to be mapped, then for it to settle.
  for _ in $(seq 50); do
    xwininfo -root -tree | grep -q "KML 生成工具" && break
    sleep 0.2
  done
  sleep 1.5
  id=$(xwininfo -root -tree | grep "KML 生成工具" | head -n1 | awk "{print \$1}")
  import -frame -window "$id" "$MERROWIN_SHOT"
  kill "$app" "$wm"
'
echo "saved $output"
