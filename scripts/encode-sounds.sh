#!/usr/bin/env bash
# Encodes the game's sounds from their WAV masters (tools/sounds/, where tools/make_sounds.py
# writes the ones it makes) into the MP3 files the artwork plays (assets/sounds/), with Debian's
# LAME. MP3 is what both SDL_mixer and every major browser (Safari too) decode; LAME's summary
# frame carries the exact length, so that the sounds start and loop as their masters do.
#   scripts/encode-sounds.sh           every master
#   scripts/encode-sounds.sh NAME ...  only those (bgm1 btnplay ...)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v lame >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends lame
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in tools/sounds/*.wav; do names+=("$(basename "$f" .wav)"); done
fi
for name in "${names[@]}"; do
  # The music is long and soft-edged: a lower quality setting keeps it small; the short sounds
  # keep more of their attack.
  quality=4
  [ "$name" = bgm1 ] && quality=6
  lame --quiet --noreplaygain -V "$quality" "tools/sounds/$name.wav" "assets/sounds/$name.mp3"
  printf '%-12s %8d bytes -> %7d bytes\n' "$name" "$(stat -c%s "tools/sounds/$name.wav")" "$(stat -c%s "assets/sounds/$name.mp3")"
done
