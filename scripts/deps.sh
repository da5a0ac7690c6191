#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the test suite need.
# Safe to run repeatedly: it only installs what is missing.
#   scripts/deps.sh [fuzz]   fuzz: also clang with libFuzzer and the sanitizers (scripts/fuzz)
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects
  qt6-websockets-dev qt6-httpserver-dev qt6-svg-dev qml6-module-qt-labs-platform
  libqt6sql6-sqlite libqt6svg6 qt6-qpa-plugins
  qcoro-qt6-dev qtkeychain-qt6-dev libmpv-dev libsodium-dev libargon2-dev
  libtomlplusplus-dev libicu-dev libgl1-mesa-dri libxcb1-dev libmp3lame-dev libmpg123-dev
  libxtst-dev
)
runtime_packages=(
  minisign xvfb xdotool x11-utils imagemagick trayer dbus dbus-x11 gnome-keyring
  xdg-utils at-spi2-core sox
  openbox pulseaudio pulseaudio-utils
  fonts-noto-cjk
)

# Only fuzzing needs them, and they are large.
fuzz_packages=(clang libclang-rt-dev)
wanted=("${build_packages[@]}" "${runtime_packages[@]}")
[ "${1:-}" != fuzz ] || wanted+=("${fuzz_packages[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
