#!/bin/sh
# Time from launching the game in a real window (under Xvfb) to its first frame of the title
# screen, as the game reports it with CATHALL_REPORT_FIRST_TITLE=1: from the moment the kernel
# made the process to the moment the title's first picture was handed to the window. Runs the
# game several times, each with a fresh save folder, and prints every run and the median.
#
# Usage: scripts/measure-startup.sh [BUILD_DIR] [RUNS]
#   SDL_AUDIODRIVER  the sound driver (default: dummy). Set it empty to let SDL look for a real
#                    one (PulseAudio, ALSA ...) as a player's machine does, or to a driver that
#                    is not there (e.g. none) to see the start when no sound device opens.
set -eu
build=${1:-build}
runs=${2:-7}
game="$build/cathall"
[ -x "$game" ] || { echo "no game at $game" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install -y xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
pid=""
. "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x800x24 || exit 1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER-dummy}"
export CATHALL_REPORT_FIRST_TITLE=1

i=0
while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    "$game" --save-dir "$work/save$i" >/dev/null 2>"$work/err$i" &
    pid=$!
    waited=0
    while ! grep -q '^first title frame after ' "$work/err$i" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "run $i: the game ended before its title:" >&2
            cat "$work/err$i" >&2
            exit 1
        fi
        waited=$((waited + 1))
        [ "$waited" -gt 1000 ] && { echo "run $i: no title within 10 s" >&2; exit 1; }
        sleep 0.01
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    ms=$(sed -n 's/^first title frame after \([0-9]*\) ms$/\1/p' "$work/err$i" | head -n 1)
    echo "run $i: first title frame after $ms ms"
    echo "$ms" >>"$work/times"
done
median=$(sort -n "$work/times" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }')
echo "median of $runs runs (SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-SDL's choice}): $median ms"
