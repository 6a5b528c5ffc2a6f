#!/usr/bin/env bash
# Installs every system package that building, testing and running Ovra needs, and the web fonts.
# Safe to run again: packages already present are skipped, fonts already fetched are kept.
# --libfuzzer also installs clang and its libFuzzer (for scripts/fuzz.sh; CI does not need them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libqt6svg6 libgl-dev
  qcoro-qt6-dev librlottie-dev libxcb1-dev libcpp-httplib-dev libssl-dev libbenchmark-dev
  xvfb xauth xdotool poppler-utils fontconfig fonts-material-design-icons-iconfont fonts-dejavu-core
  ca-certificates
  qtkeychain-qt6-dev libsecret-1-0
  dbus-daemon dbus-bin gnome-keyring
)
# npm fetches the web fonts; nodejs brings it (Debian's and NodeSource's packages alike).
command -v npm >/dev/null 2>&1 || packages+=(nodejs)
# scripts/fuzz.sh builds the fuzz targets for libFuzzer, which comes with clang.
if [ "${1:-}" = "--libfuzzer" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Web fonts from the npm registry, unpacked into third_party/fonts (ignored by git).
fonts_dir="$here/third_party/fonts"
if [ ! -f "$fonts_dir/.complete-3" ]; then
  mkdir -p "$fonts_dir"
  tmp="$(mktemp -d)"
  (
    cd "$tmp"
    for pkg in @fontsource/ibm-plex-sans@5 @fontsource/inter@5 @fontsource/urbanist@5 \
        @fontsource/material-icons-outlined@5 @fontsource/material-icons-round@5; do
      npm pack --silent "$pkg" >/dev/null 2>&1 || echo "setup: could not fetch $pkg; the UI falls back to system fonts" >&2
    done
    for t in *.tgz; do
      [ -f "$t" ] || continue
      mkdir -p x && tar -xzf "$t" -C x
      find x -path '*files/*latin-[0-9]*-normal.woff' ! -name '*latin-ext*' -exec cp {} "$fonts_dir/" \;
      rm -rf x
    done
  )
  rm -rf "$tmp"
  if ls "$fonts_dir"/*.woff >/dev/null 2>&1; then touch "$fonts_dir/.complete-3"; fi
fi
