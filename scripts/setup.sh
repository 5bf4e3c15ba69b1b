#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) when it is missing, configures build/ and
# builds the targets named as arguments (everything when none is named). Run by run.sh (the
# program alone) and test.sh (everything).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(qt6-base-dev qt6-multimedia-dev ninja-build cmake g++ libgtest-dev libbenchmark-dev
          qt6-svg-dev  # the SVG pictures of the tool buttons
          xvfb xauth fonts-dejavu-core
          clang libclang-rt-14-dev llvm)  # the clang build with sanitizers and the fuzz targets
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

echo "Configuring the build in build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR3_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
if ((${#targets[@]})); then
  echo "Building $* (the first build takes a few minutes; later ones only what changed)"
else
  echo "Building the program, the tests and the benchmarks"
fi
cmake --build build --parallel "$(nproc)" "${targets[@]}"
