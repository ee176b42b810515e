#!/usr/bin/env bash
# Builds the Debian package of Cat Hall with CPack:
#   scripts/package.sh [BUILD_DIR]    (default build-package)
# leaves BUILD_DIR/cathall_VERSION_ARCH.deb, installed on any Debian 12 machine with
#   apt install ./cathall_VERSION_ARCH.deb
# and BUILD_DIR/screenshots/, the pictures the AppStream metadata shows from the home page.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

dir=${1:-build-package}
# Only what is installed is built: the tests are scripts/test.sh's business.
# Laid out as Debian's games are: the game in /usr/games, its artwork in /usr/share/games, the
# service (a daemon) in /usr/sbin.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DCATHALL_BENCH=OFF \
  -DCATHALL_GAME_BINDIR=games -DCATHALL_GAME_DATADIR=share/games/cathall -DCATHALL_SERVICE_BINDIR=sbin \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target cathall_installed
# The screenshots the AppStream metadata names, for the home page's screenshots/ folder.
mkdir -p "$dir/screenshots"
printf '%s\n' 'wait 20' "shot $dir/screenshots/title.png" 'tap startbtn' 'wait 10' \
  "shot $dir/screenshots/hall.png" 'tap back_r1' 'wait 9' "shot $dir/screenshots/wall.png" |
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$dir/cathall" --headless --assets assets --script - >/dev/null

rm -f "$dir"/cathall_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/cathall_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Depends
echo "Built $deb and the screenshots in $dir/screenshots/"
# Debian's own checks: no error may stand (lintian comes with scripts/install-deps.sh).
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || {
    echo "lintian found errors in $deb" >&2
    exit 1
  }
fi
