#!/usr/bin/env bash
# The whole set-up on a fresh Debian machine: installs the packages, builds every plug-in format
# and the tools, installs the VST3 and LV2 bundles into ~/.vst3 and ~/.lv2, and renders the demo
# phrase to a WAV file whose path it prints.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$repo_root/scripts/install-dependencies.sh"

mkdir -p "$build_dir"
configure_and_build "$build_dir" Lumenharp_Standalone Lumenharp_VST3 Lumenharp_LV2 lumenharp-render \
    lumenharp-make-recordings -- -DLUMENHARP_BUILD_TESTS=OFF -DLUMENHARP_BUILD_BENCHMARKS=OFF

artefacts="$build_dir/Lumenharp_artefacts/Release"

# A second run replaces the bundles cleanly: the old bundle goes first, so nothing stale is left.
install_bundle() {
    local bundle="$1" destination="$2"
    mkdir -p "$destination"
    rm -rf "$destination/$(basename "$bundle")"
    cp -R "$bundle" "$destination/"
    echo "Installed $(basename "$bundle") into $destination"
}
install_bundle "$artefacts/VST3/Lumenharp.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/Lumenharp.lv2" "$HOME/.lv2"
echo "Standalone application: $artefacts/Standalone/Lumenharp"

demo="$build_dir/lumenharp-demo.wav"
"$build_dir/tools/render/lumenharp-render" -o "$demo"
echo "Demo phrase rendered to: $demo"
