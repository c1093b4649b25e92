#!/usr/bin/env bash
# Refreshes the window's translation sources from the code: new texts are added (to be
# translated before committing; the translations test fails on an unfinished one), texts no
# longer used are dropped.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
"$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -I . ui \
  -ts ui/translations/merrowin_zh_CN.ts ui/translations/merrowin_en.ts
