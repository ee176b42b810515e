# Sourced by the scripts that measure the game in a real window: an X server of their own, and
# one cleanup that takes it, the game and the scratch folder away however the script ends.
# POSIX sh, for scripts in sh and bash alike.
#
#   work=$(mktemp -d); xvfb=""; pid=""
#   . scripts/xvfb.sh
#   start_xvfb 1280x800x24 || exit 1   # exports DISPLAY
#   ... "$game" & pid=$! ...
#
# The script keeps the game's PID in `pid` (empty when none runs), this file the server's in
# `xvfb`; `cleanup` ends both and removes `work`.

cleanup() {
    if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# start_xvfb SCREEN: Xvfb with one screen of SCREEN (WxHxDEPTH). It picks a free display number
# itself and writes it once it accepts clients; DISPLAY is that display then.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    _tries=0
    while [ ! -s "$work/display" ]; do
        _tries=$((_tries + 1))
        if [ "$_tries" -gt 100 ]; then
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}
