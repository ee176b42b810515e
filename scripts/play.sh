#!/usr/bin/env bash
# Installs what is missing, builds Cat Hall and starts it: in a window, or, with no display,
# the headless demo (which says where it wrote its pictures). Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target cathall
exec build/cathall "$@"
