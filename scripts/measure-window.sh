#!/usr/bin/env bash
# What the game costs in a real window (under its own Xvfb), at one window size:
#   idle     the CPU the game takes over 20 s left alone in the hall after Play, in per cent of
#            one core (all its threads, from /proc/PID/task/*/schedstat);
#   muted    the same with the music turned off from the pause menu first (menu, music, resume);
#   play     the headless demo's whole walkthrough clicked again in the window (xdotool, as
#            scripts/replay-in-window.sh does): the CPU over the whole run, and around each change
#            of room the time from the tap to the new room's first frame and the gaps between
#            the fade's frames after it, from the game's CATHALL_FRAME_LOG;
#   start    the time from the title's Play click to the first frame of the hall.
# Each is run RUNS times; every run is printed, then the minimum and the median.
#
# Usage: scripts/measure-window.sh [BUILD_DIR] [RUNS] [WxH] [idle|muted|play|start|all]
#   IDLE_S     seconds measured at rest (default 20)
#   SLOW       the walkthrough's pauses times SLOW (default 2, as the replay script)
#   SEED       the walkthrough's seed (default 7)
#   LOGS       a folder to keep each run's frame log in (frames-RUN), for looking at each frame's
#              costs afterwards; by default they go with the script's temporary folder
set -euo pipefail
build=${1:-build}
runs=${2:-5}
size=${3:-1136x640}
what=${4:-all}
idle_s=${IDLE_S:-20}
slow=${SLOW:-2}
seed=${SEED:-7}
game="$build/cathall"
[ -x "$game" ] || { echo "no game at $game" >&2; exit 2; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install -y xvfb xdotool)" >&2; exit 2; }
done
w=${size%x*}
h=${size#*x}

work=$(mktemp -d)
xvfb=""
pid=""
. "$(dirname "$0")/xvfb.sh"
# Where LOGS says, the frame logs outlive the scratch folder.
trap 'if [ -n "${LOGS:-}" ]; then mkdir -p "$LOGS" && cp "$work"/frames-* "$LOGS"/ 2>/dev/null || true; fi; cleanup' EXIT
start_xvfb "$((w + 64))x$((h + 64))x24" || exit 1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER-dummy}"

# The walkthrough's clicks: "X Y MS", the first of them the title's Play.
"$game" --headless --size "$size" --seed "$seed" --taps "$work/taps" --shots "$work/headless" >/dev/null
read -r play_x play_y play_at <"$work/taps"
if [ "$what" = muted ]; then
    # Where the pause menu's button, its music switch and its resume button are, from a headless
    # run that taps them (the phone's menu button, or the tablet's at a tablet's shape).
    printf 'wait 2\ntap startbtn\nwait 60\ntap menubtn\nwait 10\ntap mubtn\nwait 10\ntap btn_resume\nwait 10\n' >"$work/mute-script"
    "$game" --headless --size "$size" --seed "$seed" --script "$work/mute-script" --taps "$work/mute-taps" \
        --shots "$work/headless" >"$work/mute-out" 2>&1
    if [ "$(wc -l <"$work/mute-taps")" -ne 4 ] || grep -q '^error:' "$work/mute-out"; then
        printf 'wait 2\ntap startbtn\nwait 60\ntap menubtn2\nwait 10\ntap mubtn\nwait 10\ntap btn_resume\nwait 10\n' >"$work/mute-script"
        "$game" --headless --size "$size" --seed "$seed" --script "$work/mute-script" --taps "$work/mute-taps" \
            --shots "$work/headless" >"$work/mute-out" 2>&1
    fi
    [ "$(wc -l <"$work/mute-taps")" -eq 4 ] || { echo "cannot find the pause menu's buttons:" >&2; cat "$work/mute-out" >&2; exit 1; }
fi

# CPU nanoseconds the process has used so far, all threads together, and those of SDL's sound
# thread alone (it mixes the music for as long as it plays, whatever the game does).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
sound_ns() {
    local t s=0
    for t in /proc/"$1"/task/*; do
        case "$(cat "$t/comm" 2>/dev/null)" in SDLAudio*) s=$((s + $(cut -d' ' -f1 "$t/schedstat"))) ;; esac
    done
    echo "$s"
}
now_ns() { date +%s%N; }

launch() {
    # $1: the run's name; starts the game and waits for its window and the title's first frame,
    # then half a second more unless $2 is "at-once".
    CATHALL_FRAME_LOG="$work/frames-$1" "$game" --size "$size" --seed "$seed" --save-dir "$work/save-$1" \
        >/dev/null 2>"$work/err-$1" &
    pid=$!
    win=""
    for _ in $(seq 100); do
        win=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "no window:" >&2; cat "$work/err-$1" >&2; exit 1; }
    # The title is up once the log has its first frame of screen 2.
    for _ in $(seq 200); do
        grep -q '^[0-9]* 2 ' "$work/frames-$1" 2>/dev/null && break
        sleep 0.02
    done
    [ "${2:-}" = at-once ] || sleep 0.5
}

finish() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

stats() {
    # min and median of the numbers on standard input
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "none"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "min %s, median %s (%d runs)\n", v[1], m, NR }'
}

idle_run() {
    launch "idle$1"
    click "$play_x" "$play_y"
    sleep 4
    if [ "${2:-}" = muted ]; then
        # The menu, its music switch and resume, each a moment after the last.
        local x y at
        while read -r x y at; do
            [ "$at" = "$play_at" ] && continue
            click "$x" "$y"
            sleep 0.5
        done < <(tail -n 3 "$work/mute-taps")
        sleep 2
    fi
    local c0 t0 c1 t1 s0 s1
    c0=$(cpu_ns "$pid")
    s0=$(sound_ns "$pid")
    t0=$(now_ns)
    sleep "$idle_s"
    c1=$(cpu_ns "$pid")
    s1=$(sound_ns "$pid")
    t1=$(now_ns)
    finish
    awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" 'BEGIN { printf "%.3f\n", 100 * c / t }' >>"$work/idle"
    awk -v c="$((c1 - c0 - s1 + s0))" -v t="$((t1 - t0))" 'BEGIN { printf "%.3f\n", 100 * c / t }' >>"$work/idle-game"
    echo "idle run $1: $(tail -n 1 "$work/idle") % of a core over ${idle_s} s, $(tail -n 1 "$work/idle-game") % without the sound thread"
}

start_run() {
    # The player who taps Play the moment the title shows, while the rest of the artwork may
    # still be loading.
    launch "start$1" at-once
    local t0
    t0=$(($(now_ns) / 1000000))
    click "$play_x" "$play_y"
    # The game's clock counts from its own start; the frame log tells when the hall (screen 10)
    # first showed, and the click's moment on that clock is the last frame logged before it.
    for _ in $(seq 600); do
        grep -q '^[0-9]* 10 ' "$work/frames-start$1" 2>/dev/null && break
        sleep 0.05
    done
    local t1
    t1=$(($(now_ns) / 1000000))
    finish
    if ! grep -q '^[0-9]* 10 ' "$work/frames-start$1"; then
        echo "start run $1: no hall within 30 s" >&2
        return
    fi
    # Wall time from the click to the moment the script saw the hall's first frame, less the
    # script's own polling (at most 50 ms).
    echo "$((t1 - t0))" >>"$work/start"
    echo "start run $1: Play to the hall's first frame within $((t1 - t0)) ms"
}

play_run() {
    launch "play$1"
    local c0 t0 last=0 x y at
    c0=$(cpu_ns "$pid")
    t0=$(now_ns)
    while read -r x y at; do
        sleep "$(awk -v g="$(((at - last)))" -v s="$slow" 'BEGIN { g = g * s / 1000; print (g < 0.2 ? 0.2 : g) }')"
        last=$at
        click "$x" "$y"
    done <"$work/taps"
    sleep 3
    local c1 t1
    c1=$(cpu_ns "$pid")
    t1=$(now_ns)
    finish
    local log="$work/frames-play$1"
    local ending
    ending=$(tail -n 1 "$log" | awk '{ print $2 }')
    awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" 'BEGIN { printf "%.2f\n", 100 * c / t }' >>"$work/play"
    # Each change of room: the time from the tap that made it to the first frame of the new
    # room, and the longest gap between the frames of its fade after that (a fade's end that
    # changes nothing on the screen shows no frame: the next is the player's).
    awk -v out="$work/gaps" -v outfirst="$work/first" '
        NF == 2 { tap = $1; next }
        { n++; t[n] = $1; room[n] = $3; fading[n] = $4; tapped[n] = tap }
        END {
            changes = 0; over = 0; worst = 0
            for (i = 2; i <= n; i++) {
                if (room[i] == room[i - 1] || room[i - 1] == "-") continue
                changes++
                first = tapped[i] ? t[i] - tapped[i] : 0
                g = first
                for (j = i + 1; j <= n && fading[j] == 1 && room[j] == room[i]; j++) if (t[j] - t[j - 1] > g) g = t[j] - t[j - 1]
                print first >> outfirst
                print g >> out
                if (g > 50) over++
                if (g > worst) worst = g
            }
            printf "%d room changes, the longest gap %d ms, %d over 50 ms", changes, worst, over
        }' "$log" >"$work/gapline"
    echo "play run $1: $(tail -n 1 "$work/play") % of a core over $(((t1 - t0) / 1000000000)) s; $(cat "$work/gapline"); ended on screen $ending"
}

for i in $(seq "$runs"); do
    case "$what" in
    idle) idle_run "$i" ;;
    muted) idle_run "$i" muted ;;
    play) play_run "$i" ;;
    start) start_run "$i" ;;
    all) idle_run "$i"; play_run "$i"; start_run "$i" ;;
    *) echo "unknown measurement $what (idle, muted, play, start or all)" >&2; exit 2 ;;
    esac
done
echo "== $size"
quiet=""
[ "$what" = muted ] && quiet=" with the music off"
[ -s "$work/idle" ] && echo "idle CPU$quiet, % of a core: $(stats <"$work/idle")"
[ -s "$work/idle-game" ] && echo "idle CPU$quiet without SDL's sound thread, % of a core: $(stats <"$work/idle-game")"
[ -s "$work/play" ] && echo "CPU while playing, % of a core: $(stats <"$work/play")"
if [ -s "$work/gaps" ]; then
    echo "tap to the first frame of the new room, ms: $(stats <"$work/first")"
    echo "longest gap around a room change (that, or between its fade frames), ms: $(stats <"$work/gaps")"
    echo "room changes with a gap over 50 ms: $(awk '$1 > 50' "$work/gaps" | wc -l) of $(wc -l <"$work/gaps"); the worst $(sort -g "$work/gaps" | tail -n 1) ms"
fi
[ -s "$work/start" ] && echo "Play to the hall, ms: $(stats <"$work/start")"
exit 0
