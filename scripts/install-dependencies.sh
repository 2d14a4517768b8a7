#!/usr/bin/env bash
# Installs every Debian package the instrument's build, tools and tests need, skipping those
# already present. Runs apt-get non-interactively, through sudo when not root.
set -euo pipefail

packages=(
    cmake g++ pkg-config make
    juce-modules-source          # the framework, with its CMake package
    lv2-dev lilv-utils sordi     # LV2 headers, lv2_validate (with sord_validate), lv2info
    jalv jackd2 python3          # a real third-party LV2 host on a dummy JACK server
    libjack-jackd2-dev           # the JACK headers, for the Standalone's JACK output
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core            # the editor's text; without a font it silently disappears
    fonts-urw-base35 fonts-cantarell fonts-liberation2   # the lettering the picture tool draws into the skins' pictures
    xvfb xauth                   # a display for the Standalone app and the editor under test
    xdotool imagemagick          # the Standalone played with the mouse, and its screenshots
    clang libclang-rt-14-dev     # libFuzzer and the sanitizers for the fuzz targets in tests/fuzz
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
run_as_root=()
[ "$(id -u)" -eq 0 ] || run_as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -qq
"${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
