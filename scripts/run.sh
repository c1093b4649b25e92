#!/usr/bin/env bash
# Installs what is missing, builds the program and starts its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j2 --target merrowin merrowin-cli
exec ./build/ui/merrowin "$@"
