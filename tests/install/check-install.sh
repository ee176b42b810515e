#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a packager expect:
#   check-install.sh BUILD_DIR APP_ID [SCORES_BUILT]
# The layout, the desktop entry and the AppStream metainfo pass their validators, the icons have
# their sizes, the manual page covers every option of --help, the installed program finds its
# own artwork from any folder (and still after the whole prefix is moved), and, when the
# high-score service was built, the service started by its unit's command line answers.
set -euo pipefail

build=$1
app_id=$2
scores=${3:-OFF}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/cathall-install.XXXXXX")
service_pid=
cleanup() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# DESTDIR keeps even an absolute destination (/etc, for the prefix /usr) inside the folder.
DESTDIR=$tmp/root cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
}
mv "$tmp/root$tmp/prefix" "$tmp/prefix"
p=$tmp/prefix

# The layout.
for f in bin/cathall \
         share/cathall/library.json share/cathall/level.json share/cathall/shell/logo.svg \
         share/cathall/sounds/bgm1.mp3 \
         share/cathall/walkthrough/index.html share/cathall/walkthrough/steps.js \
         share/cathall/walkthrough/walkthrough.js share/cathall/walkthrough/walkthrough.css \
         "share/applications/$app_id.desktop" \
         "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" \
         "share/icons/hicolor/48x48/apps/$app_id.png" \
         "share/icons/hicolor/128x128/apps/$app_id.png" \
         "share/icons/hicolor/256x256/apps/$app_id.png" \
         share/man/man6/cathall.6.gz share/doc/cathall/copyright share/doc/cathall/changelog.gz; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
[ -x "$p/bin/cathall" ] || fail "bin/cathall is not executable"
if find "$p/share/cathall" -name '*.md' | grep -q .; then
  fail "the artists' notes (*.md) are installed with the artwork"
fi

# Each PNG icon is square at its folder's size (width and height are bytes 16 to 23).
for size in 48 128 256; do
  png="$p/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done

# The desktop entry and the metainfo.
desktop="$p/share/applications/$app_id.desktop"
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
  fail "desktop-file-validate: $out"
fi
grep -qx 'Categories=Game;AdventureGame;' "$desktop" || fail "the desktop entry's categories"
grep -q '^Name\[zh_CN\]=' "$desktop" || fail "no simplified Chinese name"
grep -q '^Name\[zh_TW\]=' "$desktop" || fail "no traditional Chinese name"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"
if ! out=$(appstreamcli validate --no-net --explain "$p/share/metainfo/$app_id.metainfo.xml" 2>&1); then
  fail "appstreamcli validate: $out"
fi
grep -q '<screenshot' "$p/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo has no screenshots"

# The manual page renders cleanly and names every option and automation command of --help.
man_text=$(LC_ALL=C MANWIDTH=100 man --warnings -l "$p/share/man/man6/cathall.6.gz" 2>"$tmp/man.err") || fail "man cannot render cathall.6"
if [ -s "$tmp/man.err" ]; then fail "the manual page has troff warnings: $(cat "$tmp/man.err")"; fi
help=$("$p/bin/cathall" --help)
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$man_text" || fail "the manual page does not mention $option"
done
# The commands are the first word of each line of the automation part of --help.
commands=$(sed -n '/^Automation script/,$p' <<<"$help" | sed -n 's/^  \([a-z]\+\).*/\1/p' | sort -u)
[ -n "$commands" ] || fail "no automation commands found in --help"
for command in $commands; do
  grep -q -- "^ *$command\b" <<<"$man_text" || fail "the manual page does not describe the command $command"
done

# The installed program, started from another folder with no hint, finds its own artwork.
mkdir "$tmp/elsewhere"
check_from() {
  local prefix=$1 out
  if ! out=$(cd "$tmp/elsewhere" && env -u CATHALL_ASSETS "$prefix/bin/cathall" --check-assets 2>&1); then
    fail "--check-assets of the program in $prefix: $out"
  elif ! grep -qF "The artwork in $prefix/share/cathall has no problems" <<<"$out"; then
    fail "the program in $prefix did not use its installed artwork: $out"
  fi
}
# The level's hint bulb opens the walkthrough installed with the game, at the first step.
check_walkthrough() {
  local prefix=$1 out url
  out=$(cd "$tmp/elsewhere" && env -u CATHALL_ASSETS "$prefix/bin/cathall" --headless --script - 2>&1 \
        <<<$'wait 20\ntap startbtn\nwait 9\ntap wk\ndump') || true
  url=$(grep -o '"urls":\["[^"]*"' <<<"$out" | sed 's/.*\["//; s/"$//')
  local page=${url%%\?*}
  page=${page#file://}
  page=${page//%20/ }
  if [[ "$url" != file://*"#step-pencil" ]] || [ "$page" != "$prefix/share/cathall/walkthrough/index.html" ] || [ ! -f "$page" ]; then
    fail "the hint bulb of the program in $prefix opened '$url', not its installed walkthrough"
  fi
}
check_from "$p"
check_walkthrough "$p"
mv "$p" "$tmp/moved"
p=$tmp/moved
check_from "$p"
check_walkthrough "$p"
# --assets still wins over the installed folder.
mkdir "$tmp/empty"
if out=$(cd "$tmp/elsewhere" && "$p/bin/cathall" --assets "$tmp/empty" --check-assets 2>&1); then
  fail "--check-assets passed on an empty --assets folder: $out"
elif ! grep -qF "$tmp/empty" <<<"$out"; then
  fail "--assets did not override the installed artwork: $out"
fi

# The high-score service, run with its unit's own command line.
if [ "$scores" = ON ]; then
  # Its manual page renders cleanly and names every option and admin command of --help.
  page=$p/share/man/man8/cathall-scores.8.gz
  if [ ! -f "$page" ]; then
    fail "share/man/man8/cathall-scores.8.gz is not installed"
  else
    scores_man=$(LC_ALL=C MANWIDTH=100 man --warnings -l "$page" 2>"$tmp/man8.err") || fail "man cannot render cathall-scores.8"
    if [ -s "$tmp/man8.err" ]; then fail "the service's manual page has troff warnings: $(cat "$tmp/man8.err")"; fi
    scores_help=$("$p/bin/cathall-scores" --help)
    for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$scores_help" | sort -u); do
      grep -q -- "$option" <<<"$scores_man" || fail "the service's manual page does not mention $option"
    done
    for command in $(sed -n '/^Admin commands/,/^$/p' <<<"$scores_help" | sed -n 's/^  \([a-z]\+\) .*/\1/p'); do
      grep -q -- "^ *$command\b" <<<"$scores_man" || fail "the service's manual page does not describe the command $command"
    done
  fi
  unit="$p/lib/systemd/system/cathall-scores.service"
  if [ ! -f "$unit" ] || [ ! -x "$p/bin/cathall-scores" ]; then
    fail "the high-score service or its unit is not installed"
  else
    grep -qx 'DynamicUser=yes' "$unit" || fail "the unit does not run as a dynamic user"
    grep -qx 'StateDirectory=cathall-scores' "$unit" || fail "the unit's state is not in /var/lib/cathall-scores"
    exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
    grep -q -- '--listen 127\.0\.0\.1:' <<<"$exec_start" || fail "the service does not listen on loopback: $exec_start"
    # A free loopback port, the state and the credential in the temporary folder.
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    mkdir -p "$tmp/state" "$tmp/credentials"
    # The signing text as the package installs it, handed over the way systemd would.
    # (in etc/ under the prefix, or in /etc itself for the prefix /usr)
    credential=$(sed -n 's/^LoadCredential=signing-text://p' "$unit")
    [[ $credential == */etc/cathall-scores/signing-text ]] || fail "the unit loads its signing text from '$credential'"
    signing=$p/etc/cathall-scores/signing-text
    [ -f "$signing" ] || signing=$tmp/root/etc/cathall-scores/signing-text
    if [ -f "$signing" ]; then
      cp "$signing" "$tmp/credentials/signing-text"
      [ "$(stat -c %a "$signing")" = 600 ] || fail "the signing text is readable by others than root"
    else
      fail "etc/cathall-scores/signing-text is not installed"
    fi
    read -r -a argv <<<"$exec_start"
    argv[0]=$p/bin/cathall-scores
    for i in "${!argv[@]}"; do
      a=${argv[$i]//%d/$tmp/credentials}
      a=${a//\/var\/lib\/cathall-scores/$tmp/state}
      [[ $a == 127.0.0.1:* ]] && a=127.0.0.1:$port
      argv[$i]=$a
    done
    "${argv[@]}" >"$tmp/service.log" 2>&1 &
    service_pid=$!
    answered=
    for _ in $(seq 100); do
      if curl -fsS --max-time 2 "http://127.0.0.1:$port/top.json" >"$tmp/top.json" 2>/dev/null; then
        answered=yes
        break
      fi
      kill -0 "$service_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$answered" ]; then
      fail "the service started as its unit says (${argv[*]}) did not answer: $(cat "$tmp/service.log")"
    elif ! python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$tmp/top.json"; then
      fail "the service's /top.json is not JSON: $(head -c 300 "$tmp/top.json")"
    fi
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installed game failed" >&2
  exit 1
fi
echo "The installed game in a temporary prefix passed every check."
