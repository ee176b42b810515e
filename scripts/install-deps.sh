#!/usr/bin/env bash
# Installs the Debian 12 packages Cat Hall needs to build, test and play.
# Safe to run again: it only installs what is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpixman-1-dev libpango1.0-dev librsvg2-dev libfontconfig-dev
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core ca-certificates
  xvfb xauth
  libcpp-httplib-dev libmicrohttpd-dev libsqlite3-dev libpq-dev postgresql lintian
  desktop-file-utils appstream librsvg2-bin man-db curl python3 file iproute2
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
