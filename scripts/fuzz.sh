#!/usr/bin/env bash
# Runs one fuzz target for a while on its seed corpus:
#   scripts/fuzz.sh TARGET SECONDS [more libFuzzer options]
# TARGET is library (the library-file parser), save (the save-record loader), sound (the
# sound-header reader), answer (the parser of the high-score service's answer) or picture (the picture loader and its limits). It builds the
# target with clang in build-fuzz/, grows a working corpus in build-fuzz/corpus/TARGET from
# fuzz/seeds/TARGET, and exits non-zero with the failing input in build-fuzz/findings/TARGET/ when
# the target aborts, hangs, leaks or grows past its memory limit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh library|save|sound|answer|picture SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
if [ ! -d "fuzz/seeds/$target" ]; then
  echo "fuzz.sh: no fuzz target '$target' (seeds in fuzz/seeds/: $(ls fuzz/seeds | tr '\n' ' '))" >&2
  exit 2
fi

dir=build-fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATHALL_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" --target "fuzz_$target"

corpus=$dir/corpus/$target
findings=$dir/findings/$target
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The seeds stay as they are; what the fuzzer finds goes to the working corpus.
exec "$dir/fuzz/fuzz_$target" "$corpus" "fuzz/seeds/$target" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@"
