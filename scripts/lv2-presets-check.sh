#!/usr/bin/env bash
# Checks that an LV2 host lists the instrument's seven factory presets by name: lv2info (lilv, the
# library most LV2 hosts read presets with) over the built bundle alone must show exactly the
# names of the window's preset selector under "Presets:", and no blank one.
#
# usage: scripts/lv2-presets-check.sh BUNDLE_DIR URI
#   BUNDLE_DIR  the Lumenharp.lv2 folder, e.g. build/Lumenharp_artefacts/Release/LV2/Lumenharp.lv2
#   URI         the plug-in's URI, which the build sets (LUMENHARP_LV2_URI in cmake/Plugin.cmake)
# Needs lilv-utils (lv2info). Exits 0 when all holds, 1 on a finding, 77 when lv2info is missing.
set -u

bundle=$(realpath "${1:?usage: $0 BUNDLE_DIR URI}")
uri=${2:?usage: $0 BUNDLE_DIR URI}
skip=77

command -v lv2info > /dev/null || { echo "SKIP: lv2info is not installed"; exit $skip; }
[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no manifest.ttl in $bundle"; exit 1; }

# The seven, in any order: lilv lists a plug-in's presets as an unordered set.
expected=$(printf '%s\n' "Natural Field" "Ghostly Bells" "Hollow Temple" "Dry Bone Keys" "Outerfold" \
    "Submerged Relic" "Alien Music Box" | LC_ALL=C sort)

# Only this bundle (and the system's LV2 specifications, which lilv reads from its default path
# as well) is searched, so that an installed copy cannot answer for the built one.
info=$(LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2" lv2info "$uri" 2>&1) || {
    printf '%s\n' "$info"; echo "FAIL: lv2info does not find $uri"; exit 1; }
# lv2info writes "\tPresets: " and then every name on a line of its own, indented; a blank line
# ends the list (a blank name, as the framework writes for an unnamed program, ends it too).
listed=$(printf '%s\n' "$info" | awk '
    /^\tPresets:/ { inside = 1; sub(/^\tPresets: */, ""); if ($0 != "") print; next }
    inside && /^[ \t]*$/ { exit }
    inside { sub(/^[ \t]+/, ""); print }' | LC_ALL=C sort)

if [ "$listed" != "$expected" ]; then
    echo "FAIL: lv2info lists these presets:"
    printf '%s\n' "$listed" | sed 's/^/    "/; s/$/"/'
    echo "expected the seven factory presets:"
    printf '%s\n' "$expected" | sed 's/^/    /'
    exit 1
fi
echo "ok: lv2info lists the seven factory presets by name: $(printf '%s\n' "$listed" | paste -sd, | sed 's/,/, /g')"
