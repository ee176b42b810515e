#!/usr/bin/env bash
# Plays a recorded headless run again in the real window, with real mouse clicks: the demo's
# walkthrough is recorded with --taps, and each tap is clicked at the same point of the window
# at the same moment of the run. Needs xdotool and a display (Xvfb works: xvfb-run -s
# "-screen 0 1136x640x24" bash scripts/replay-in-window.sh). Screenshots of the window go to
# SHOTS (default ./cathall-window-shots), one every SHOT_EVERY taps (default 20). Each pause
# between taps is the headless run's pause times SLOW (default 2), since a window that draws
# slower than 30 frames a second plays its animations slower too.
#   scripts/replay-in-window.sh [SEED [WxH]]   (default 7 1136x640; 1024x768 plays the tablet layout)
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-7}
size=${2:-1136x640}
shots=${SHOTS:-cathall-window-shots}
every=${SHOT_EVERY:-20}
slow=${SLOW:-2}
mingap=${MIN_GAP:-0.2}  # seconds between two clicks at least
mkdir -p "$shots"
taps=$(mktemp)
save=$(mktemp -d)
trap 'rm -rf "$taps" "$save"; [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true' EXIT
build/cathall --headless --size "$size" --seed "$seed" --taps "$taps" --shots "$shots/headless" >/dev/null
build/cathall --size "$size" --seed "$seed" --save-dir "$save" &
game=$!
for _ in $(seq 50); do
  win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no window" >&2; exit 1; }
sleep 1
n=0
last=0
while read -r x y at; do
  sleep "$(awk -v mingap="$mingap" "BEGIN{g=($at-$last)*$slow/1000; print (g < mingap ? mingap : g)}")"
  last=$at
  xdotool mousemove --window "$win" "$x" "$y" click 1
  n=$((n + 1))
  if [ $((n % every)) -eq 0 ]; then
    xwd -root -silent | ${CONVERT:-convert} xwd:- "$shots/window-$(printf %03d $n).png"
  fi
done < "$taps"
sleep 4
xwd -root -silent | ${CONVERT:-convert} xwd:- "$shots/window-end.png"
echo "clicked $n taps; pictures in $shots"
