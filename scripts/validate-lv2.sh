#!/usr/bin/env bash
# Checks the built LV2 bundle the way LV2 hosts and their tools see it:
#  1. lv2_validate over every Turtle file of the bundle reports no error (the build corrects the
#     few wrong statements the framework's Turtle generator writes, see cmake/Lv2TurtleFix.cmake);
#  2. lilv (the library most LV2 hosts use) finds the instrument under its URI, as an instrument,
#     by its name and maker, with one MIDI input and exactly two audio outputs (left and right);
#  3. the bundle declares the release version given.
#
# usage: scripts/validate-lv2.sh BUNDLE_DIR URI [VERSION]
#   BUNDLE_DIR  the Lumenharp.lv2 folder, e.g. build/Lumenharp_artefacts/Release/LV2/Lumenharp.lv2
#   URI         the plug-in's URI, which the build sets (LUMENHARP_LV2_URI in cmake/Plugin.cmake)
#   VERSION     the version the bundle must declare, e.g. 1.0.0 (the project's version)
# Needs lv2-dev (lv2_validate), sordi (sord_validate, sordi) and lilv-utils (lv2info).
# Exits 0 when all holds, 1 on a finding, 77 when a tool is missing (CTest's skip code).
set -u

bundle=${1:?usage: $0 BUNDLE_DIR URI [VERSION]}
uri=${2:?usage: $0 BUNDLE_DIR URI [VERSION]}
version=${3:-}
skip=77

for tool in lv2_validate sord_validate sordi lv2info; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit $skip; }
done
[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no manifest.ttl in $bundle"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- 1. lv2_validate ---------------------------------------------------------------------------
# Each finding as one line: message|subject|predicate|object, blank nodes written as _.
# The tool also names, on a line of its own, every file it cannot read and so does not check. One
# such line comes from the tool itself and cannot be removed here: Debian's lv2_validate lists
# /usr/lib/lv2/core.lv2/lv2core.doap.ttl, which LV2 1.18 no longer ships (the same description of
# the LV2 core as a project now lives in lv2core.meta.ttl); no statement our bundle makes depends
# on it. It is shown as a note. A file of the bundle that is skipped is a failure, since it would
# go unchecked, and so is any file it cannot parse.
report=$(lv2_validate "$bundle"/*.ttl 2>&1)
read_findings() {
    printf '%s\n' "$report" | awk -v kind="$1" '
        function flush() { if (record != "") print record; record = "" }
        /^(error|warning): / { flush(); if ($1 == kind ":") { sub(/^[a-z]+: /, ""); record = $0 }; next }
        /^[ \t]+[^ \t]/ { if (record != "") { sub(/^[ \t]+/, ""); if ($0 ~ /^b[0-9]+$/) $0 = "_"; record = record "|" $0 }; next }
        /^(Found|Skipping) / { flush() }
        END { flush() }' | sort
}
found_errors=$(read_findings error)
found_warnings=$(read_findings warning)

printf '%s\n' "$report" | grep -E '^(error|warning|Found)' | sed 's/^/    lv2_validate: /'
printf '%s\n' "$report" | sed -n 's/^Skipping file /    lv2_validate (note): skips /p'
bundle_path=$(realpath "$bundle")
skipped_here=$(printf '%s\n' "$report" | sed -n 's/^Skipping file //p' | while read -r file; do
    case "$(realpath -m "$file")" in "$bundle_path"/*) echo "$file" ;; esac; done)
[ -z "$skipped_here" ] || fail "lv2_validate could not open, so did not check: $skipped_here"
unparsed=$(printf '%s\n' "$report" | sed -n 's/^error reading //p')
[ -z "$unparsed" ] || fail "lv2_validate could not parse, so did not check: $unparsed"
# The tool's own count must match what was read, so that a change in its output format cannot
# hide an error.
reported_count=$(printf '%s\n' "$report" | sed -n 's/^Found \([0-9]*\) errors\{0,1\} .*/\1/p')
read_count=$(printf '%s\n' "$found_errors" | sed '/^$/d' | wc -l)
[ "${reported_count:-missing}" = "$read_count" ] \
    || fail "lv2_validate reported ${reported_count:-no} error count, $read_count errors were read from its output"
if [ "$read_count" -ne 0 ]; then
    fail "lv2_validate reports $read_count errors:"
    printf '%s\n' "$found_errors" | sed '/^$/d; s/^/    /'
else
    echo "ok: lv2_validate reports no error"
fi
# This version of the tool writes no warnings; should a later one, they are shown, not failed on.
if [ -n "$found_warnings" ]; then
    echo "note: lv2_validate warns:"
    printf '%s\n' "$found_warnings" | sed 's/^/    /'
fi

# --- 2. lv2info ---------------------------------------------------------------------------------
failures_before_info=$failures
# The bundle's parent folder and the system's LV2 vocabularies (for class names).
info=$(LV2_PATH="$(dirname "$(realpath "$bundle")"):/usr/lib/lv2" lv2info "$uri" 2>&1)
expect_info() { printf '%s\n' "$info" | grep -Eq "$1" || fail "lv2info does not show $2"; }
expect_info "^$uri\$" "the instrument under $uri"
expect_info '^[[:space:]]+Name:[[:space:]]+Lumenharp$' 'the name "Lumenharp"'
expect_info '^[[:space:]]+Class:[[:space:]]+Instrument Plugin$' 'the class "Instrument Plugin"'
expect_info '^[[:space:]]+Author:[[:space:]]+Outerfold$' 'the maker "Outerfold"'

# Every port as one line of its types and designation.
ports=$(printf '%s\n' "$info" | awk '
    /^\tPort [0-9]+:/ { if (port != "") print port; port = ""; inport = 1; next }
    inport && /(Type|Designation):|^\t\t[ \t]+http/ { gsub(/^[ \t]+|(Type|Designation):[ \t]+/, ""); port = port " " $0 }
    END { if (port != "") print port }')
audio_outputs=$(printf '%s\n' "$ports" | grep 'lv2core#AudioPort' | grep -c 'lv2core#OutputPort')
audio_inputs=$(printf '%s\n' "$ports" | grep 'lv2core#AudioPort' | grep -c 'lv2core#InputPort')
[ "$audio_outputs" -eq 2 ] || fail "expected 2 audio outputs, lv2info shows $audio_outputs"
[ "$audio_inputs" -eq 0 ] || fail "expected no audio input, lv2info shows $audio_inputs"
for side in left right; do
    printf '%s\n' "$ports" | grep 'lv2core#AudioPort' | grep -q "port-groups#$side" \
        || fail "no audio output is designated $side"
done

# The MIDI input: an atom input port that supports MIDI events (lilv does not print what an
# atom port supports, so this is read from the bundle's triples).
triples=$(cd "$bundle" && for file in *.ttl; do sordi -o ntriples "file://$PWD/$file" 2> /dev/null; done)
midi_port=$(printf '%s\n' "$triples" | awk '
    / <http:\/\/lv2plug.in\/ns\/ext\/atom#supports> <http:\/\/lv2plug.in\/ns\/ext\/midi#MidiEvent> / { midi[$1] = 1 }
    / <http:\/\/www.w3.org\/1999\/02\/22-rdf-syntax-ns#type> <http:\/\/lv2plug.in\/ns\/lv2core#InputPort> / { input[$1] = 1 }
    END { for (port in midi) if (port in input) n++; print n + 0 }')
[ "$midi_port" -eq 1 ] || fail "expected one input port that takes MIDI events, found $midi_port"
[ $failures -eq $failures_before_info ] && echo "ok: lv2info shows the instrument \"Lumenharp\" by Outerfold, an Instrument Plugin with a MIDI input and two audio outputs (left, right)"

# --- 3. version ---------------------------------------------------------------------------------
if [ -n "$version" ]; then
    if printf '%s\n' "$triples" | grep -q "<http://usefulinc.com/ns/doap#revision> \"$version\""; then
        echo "ok: the bundle declares release $version"
    else
        fail "the bundle does not declare the release $version"
    fi
fi

[ $failures -eq 0 ]
