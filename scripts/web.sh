#!/usr/bin/env bash
# Cat Hall in a browser.
#   scripts/web.sh              installs what is missing, builds the page into build-web/site/
#   scripts/web.sh serve [PORT] the same, then serves build-web/site/ on 127.0.0.1:PORT (8080)
# The site is static: index.html at its root and everything it loads beside it, each file also
# gzip'd (FILE.gz) for a server that sends those to browsers that take them, as `serve` does.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten (with its clang, binaryen and node), the JSON headers, Debian's chromium
# for the browser test and for measuring, and node's npm for the test's playwright-core.
packages=(emscripten nlohmann-json3-dev cmake make librsvg2-bin gzip python3 chromium npm)
if command -v npm >/dev/null; then
  packages=("${packages[@]/npm}")  # a node that came with its own npm
fi
missing=()
for p in "${packages[@]}"; do
  [ -n "$p" ] || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten finds Debian's acorn through NODE_PATH; its cache lives in the build folder
# when the system's is not writable.
export NODE_PATH=/usr/share/nodejs
if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE="$PWD/build-web/em-cache"; fi

emcmake cmake --preset web >/dev/null
cmake --build build-web -j"$(nproc)"

site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp build-web/cathall.js build-web/cathall.wasm build-web/cathall.data "$site"/
cp src/web/index.html src/web/cathall-page.js src/web/manifest.webmanifest "$site"/
# The icon: the ginger cat of the title screen on a square, as the desktop's.
python3 - assets/shell/cat_ginger_happy.svg "$site/icon.svg" <<'PY'
import re, sys
svg = open(sys.argv[1], encoding="utf-8").read()
root = re.search(r"<svg[^>]*>", svg).group(0)
x, y, w, h = (float(v) for v in re.search(r'viewBox="([^"]+)"', root).group(1).replace(",", " ").split())
side = max(w, h) * 13 / 12
square = ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="%g %g %g %g">'
          % (x - (side - w) / 2, y - (side - h) / 2, side, side))
open(sys.argv[2], "w", encoding="utf-8").write(svg.replace(root, square, 1))
PY
for size in 192 512; do rsvg-convert -w $size -h $size -o "$site/icon-$size.png" "$site/icon.svg"; done
# The walkthrough's pages, where the artwork has them, beside the game (its hint buttons open
# walkthrough/index.html relative to the page).
if [ -d assets/walkthrough ]; then cp -r assets/walkthrough "$site/walkthrough"; fi
for f in "$site"/*.js "$site"/*.wasm "$site"/*.data "$site"/*.html "$site"/*.svg "$site"/*.webmanifest; do
  gzip -9 -k -n "$f"
done
if [ -d "$site/walkthrough" ]; then
  find "$site/walkthrough" -type f \( -name '*.html' -o -name '*.css' -o -name '*.js' -o -name '*.svg' \) -exec gzip -9 -k -n {} \;
fi
echo "The page is in $site/ ($(du -sh --exclude='*.gz' "$site" | cut -f1), gzip'd $(cat "$site"/*.gz | wc -c | awk '{printf "%.1f MB", $1/1048576}'))"

if [ "${1:-}" = "serve" ]; then
  port="${2:-8080}"
  exec node scripts/web-serve.mjs "$site" "$port"
fi
