#!/usr/bin/env bash
# Starts the window under a virtual X server with a workbook open and saves a picture of it.
#   scripts/screenshot.sh [build-dir] [workbook] [picture]
# Defaults: ./build, examples/places.xls and docs/screenshot.png. MERROWIN_LANG (default
# C.UTF-8) is the locale the window runs under; MERROWIN_MAXIMISED=1 runs it maximised under
# the openbox window manager and takes the whole screen. Needs xvfb-run, xwininfo, ImageMagick's
# import, and openbox for a maximised picture.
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
# Openbox maximises the window as a user would; its other settings are the defaults.
cat >"$scratch/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application name="merrowin"><maximized>yes</maximized><decor>yes</decor></application>
  </applications>
</openbox_config>
XML

export MERROWIN_BIN=$build/ui/merrowin MERROWIN_WORKBOOK=$workbook MERROWIN_SHOT=$output
export MERROWIN_MAXIMISED=${MERROWIN_MAXIMISED:-0} MERROWIN_RC=$scratch/rc.xml
export LANG=${MERROWIN_LANG:-C.UTF-8} LC_ALL=${MERROWIN_LANG:-C.UTF-8} QT_QPA_PLATFORM=xcb
# The window's settings (the form chosen, the dialogs' folders) stay out of the picture.
export XDG_CONFIG_HOME=$scratch/config
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -c '
  set -euo pipefail
  if [[ $MERROWIN_MAXIMISED == 1 ]]; then
    openbox --config-file "$MERROWIN_RC" &
    sleep 1
  fi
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
    import -window "$id" "$MERROWIN_SHOT"
  fi
  kill "$app"
'
echo "saved $output"
