#!/usr/bin/env bash
# Installs everything the build, the tests, the window and the benchmarks need, from Debian's
# packages only. Safe to run again: apt skips what is already there. With --bench, also
# LibreOffice, which bench/compare.sh needs to make its .ods (the tests never do).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libgsf-1-dev libglib2.0-dev libexpat1-dev zlib1g-dev
  clang libclang-rt-14-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libgl-dev
  libemf2svg-dev libwmf-dev fonts-urw-base35
  fonts-arphic-uming
  python3 python3-xlwt python3-xlrd python3-openpyxl python3-xlsxwriter
  xvfb xauth x11-utils imagemagick libxml2-utils openbox
  gdal-bin python3-gdal unzip time gnuplot-nox
  locales
  desktop-file-utils appstream lintian bash-completion
)
if [[ ${1:-} == --bench ]]; then
  packages+=(libreoffice-calc-nogui)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests compare value texts under locales that write numbers and dates differently.
for wanted in de_DE.UTF-8 zh_CN.UTF-8 en_US.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qix "${wanted/UTF-8/utf8}"; then
    sed -i "s/^# *\(${wanted} UTF-8\)/\1/" /etc/locale.gen
    need_locale_gen=1
  fi
done
if [[ -n "${need_locale_gen:-}" ]]; then locale-gen >/dev/null; fi
