#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs, only the ones that are missing; packages named
# as arguments are installed with them (scripts/web.sh names the browser build's). It installs
# with sudo where it exists, directly as root, and otherwise says which packages are missing
# and the command to run as root (a Debian installed with a root password has no sudo).
set -euo pipefail

PACKAGES=(
  cmake g++ clang make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev librsvg2-dev libcairo2-dev
  # wav2ogg, which makes the browser build's music Ogg Vorbis
  libvorbis-dev
  fonts-dejavu-core fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
  # the packaging tests: desktop entry and AppStream validators, lintian for the .deb
  desktop-file-utils appstream lintian
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install_command="apt-get update -q && apt-get install -y -q --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages: ${missing[*]}; install them as root: su -c '$install_command'" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
