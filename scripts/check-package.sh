#!/usr/bin/env bash
# Builds the .deb from a configured and built tree and checks it as a Debian user meets it:
# lintian reports no errors, the package holds the programs and everything installed with them,
# its desktop entry and AppStream metadata validate, and unpacked into a scratch root its
# merrowin-cli runs and converts the example workbook.
#   scripts/check-package.sh [build-dir]        (default: ./build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$build/merrowin_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
echo "== $deb"
dpkg-deb -f "$deb" Package Version Depends Recommends

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "== contents"
listing=$(dpkg-deb -c "$deb")
awk '{print $1, $6}' <<<"$listing"
missing=0
for wanted in \
  usr/bin/merrowin usr/bin/merrowin-cli \
  usr/share/applications/merrowin.desktop \
  usr/share/icons/hicolor/scalable/apps/merrowin.svg \
  usr/share/man/man1/merrowin.1.gz usr/share/man/man1/merrowin-cli.1.gz \
  'usr/share/metainfo/[^ ]*\.metainfo\.xml' \
  usr/share/bash-completion/completions/merrowin-cli \
  usr/share/doc/merrowin/copyright usr/share/doc/merrowin/changelog.gz \
  usr/share/merrowin/basemap.bin \
  usr/share/merrowin/translations/merrowin_zh_CN.qm usr/share/merrowin/translations/merrowin_en.qm; do
  if ! grep -Eq " \./$wanted\$" <<<"$listing"; then
    echo "missing from the package: $wanted" >&2
    missing=1
  fi
done
if ! dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n; then
  echo "Recommends lacks qt6-translations-l10n" >&2
  missing=1
fi
# dpkg-shlibdeps found the libraries: the C library, Qt and libgsf at least.
for library in libc6 libqt6widgets6 libgsf-1; do
  if ! dpkg-deb -f "$deb" Depends | grep -q "$library"; then
    echo "Depends lacks $library" >&2
    missing=1
  fi
done
((missing == 0))

echo "== unpacked"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
desktop-file-validate "$scratch/usr/share/applications/merrowin.desktop"
appstreamcli validate-tree --no-net "$scratch"
shown=$("$scratch/usr/bin/merrowin-cli" --version)
echo "$shown"
[[ $shown == "merrowin-cli $version" ]]
"$scratch/usr/bin/merrowin-cli" "$root/examples/places.xls" "$scratch/places.kml"
test -s "$scratch/places.kml"
echo "package checked"
