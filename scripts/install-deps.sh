#!/usr/bin/env bash
# Installs the Debian packages the terminal, its tests and the demo host need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
  libcurl4-openssl-dev libssl-dev libsimpleini-dev libcpp-httplib-dev libsqlite3-dev libzxing-dev zlib1g-dev
  # the camera scanner's video capture at run time (Qt Multimedia's GStreamer back end, v4l2src)
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # the fuzzer (clang with libFuzzer and the sanitizer runtimes, in libclang-rt-14-dev) and
  # llvm-symbolizer (in llvm) for readable stacks in its reports
  clang libclang-rt-14-dev llvm
  # the Debian package's check (scripts/build-package.sh)
  lintian
  # a headless browser for the test that draws the demo host's page (tst_demohostpage)
  chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
