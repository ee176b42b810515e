#!/usr/bin/env bash
# Installs what is missing, builds Cat Hall with its tests and runs the whole suite.
#   scripts/test.sh             the ordinary build, in build/
#   scripts/test.sh --sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer,
#                               in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DCATHALL_SANITIZE=ON -DCATHALL_BENCH=OFF)
  # Leaks inside the system's font and graphics libraries are theirs, not ours.
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" --timeout 300
