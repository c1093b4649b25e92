#!/usr/bin/env bash
# Starts the window under a virtual X server with a workbook open and saves a picture of it.
#   scripts/screenshot.sh [build-dir] [workbook] [picture]
# Defaults: ./build, examples/places.xls and docs/screenshot.png. MERROWIN_LANG (default
# C.UTF-8) is the locale the window runs under; MERROWIN_MAXIMISED=1 has the window maximised
# and takes the whole screen. Needs xvfb-run, openbox (the window manager that frames the window
# and gives it the focus), xwininfo and ImageMagick's import.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
workbook=$(realpath "${2:-$root/examples/places.xls}")
output=$(realpath -m "${3:-$root/docs/screenshot.png}")

if [[ ! -x $build/ui/merrowin ]]; then
  echo "screenshot.sh: $build/ui/merrowin not found; build first" >&2
  exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Openbox maximises the window when asked, as a user would; its other settings are the defaults.
maximized=no
[[ ${MERROWIN_MAXIMISED:-0} == 1 ]] && maximized=yes
cat >"$scratch/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application name="merrowin"><maximized>$maximized</maximized><decor>yes</decor></application>
  </applications>
</openbox_config>
XML

export MERROWIN_BIN=$build/ui/merrowin MERROWIN_WORKBOOK=$workbook MERROWIN_SHOT=$output
export MERROWIN_MAXIMISED=${MERROWIN_MAXIMISED:-0} MERROWIN_RC=$scratch/rc.xml
export LANG=${MERROWIN_LANG:-C.UTF-8} LC_ALL=${MERROWIN_LANG:-C.UTF-8} QT_QPA_PLATFORM=xcb
# Settings of their own, so the window opens at its first size and form whatever a user's run
# remembered.
export XDG_CONFIG_HOME=$scratch/config
# The screen holds the window, wider than designed by the map.
xvfb-run -a -s "-screen 0 1600x900x24 -dpi 96" bash -c '
  set -euo pipefail
  openbox --config-file "$MERROWIN_RC" &
  wm=$!
  sleep 1
  "$MERROWIN_BIN" "$MERROWIN_WORKBOOK" &
  app=$!
  # Wait for the window to be mapped, then for it to settle.
  for _ in $(seq 50); do
    xwininfo -root -tree | grep -q "merrowin" && break
    sleep 0.2
  done
  sleep 2
  if [[ $MERROWIN_MAXIMISED == 1 ]]; then
    import -window root "$MERROWIN_SHOT"
  else
    id=$(xwininfo -root -tree | grep "\"merrowin\"" | grep -v "has no name" | head -n1 | awk "{print \$1}")
    import -frame -window "$id" "$MERROWIN_SHOT"
  fi
  kill "$app" "$wm"
'
echo "saved $output"
