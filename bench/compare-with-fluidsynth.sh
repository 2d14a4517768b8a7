#!/usr/bin/env bash
# The whole renderer against FluidSynth on the same work: 60 s of 24 notes (C3 to B4) struck
# together every half second, each released after 0.45 s, rendered at 48 kHz to a WAV file. The two
# run in turn (after one run each to warm the caches), five times each by default, and the medians
# of the wall-clock and processor times are compared, as is each pair's ratio. On a shared machine
# the wall-clock figures move with the load: read the medians and the ratio, not single runs.
#
# usage: bench/compare-with-fluidsynth.sh [RUNS]
# Needs a release build (scripts/setup.sh or scripts/test.sh); installs FluidSynth and its General
# MIDI sound font (Debian's fluidsynth and fluid-soundfont-gm) when they are missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

runs="${1:-5}"
renderer="$build_dir/tools/render/lumenharp-render"
soundFont=/usr/share/sounds/sf2/FluidR3_GM.sf2
[ -x "$renderer" ] || { echo "no renderer at $renderer: build first (scripts/setup.sh)" >&2; exit 1; }

missing=()
for package in fluidsynth fluid-soundfont-gm; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    run_as_root=()
    [ "$(id -u)" -eq 0 ] || run_as_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${run_as_root[@]}" apt-get update -qq
    "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The MIDI file, type 0 at 480 ticks a beat and the default 120 beats a minute (a half second is
# 480 ticks): 120 strikes of 24 notes at velocity 101, the releases 432 ticks after each strike.
body=""
for strike in $(seq 0 119); do
    for note in $(seq 48 71); do
        delta='\x00'; [ "$note" = 48 ] && [ "$strike" != 0 ] && delta='\x30'
        body+="$delta\\x90\\x$(printf %02x "$note")\\x65"
    done
    for note in $(seq 48 71); do
        delta='\x00'; [ "$note" = 48 ] && delta='\x83\x30'
        body+="$delta\\x80\\x$(printf %02x "$note")\\x00"
    done
done
body+='\x00\xff\x2f\x00'
length=$(printf "$body" | wc -c)
{
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0MTrk'
    for shift in 24 16 8 0; do printf "\\x$(printf %02x $(((length >> shift) & 255)))"; done
    printf "$body"
} > "$work/strikes.mid"

lumenharp=("$renderer" --rate 48000 --block 512 --tail 1 "$work/strikes.mid" -o "$work/lumenharp.wav")
fluidsynth=(fluidsynth -ni -q -F "$work/fluidsynth.wav" -r 48000 -o synth.polyphony=48 "$soundFont" "$work/strikes.mid")

# One run's wall-clock and processor (user + system) seconds.
timed() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}

timed "${lumenharp[@]}" > /dev/null
timed "${fluidsynth[@]}" > /dev/null
for _ in $(seq "$runs"); do
    timed "${lumenharp[@]}" >> "$work/lumenharp.times"
    timed "${fluidsynth[@]}" >> "$work/fluidsynth.times"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for what in lumenharp fluidsynth; do
    printf '%-10s  wall %s s  cpu %s s  (medians of %s runs)\n' "$what" \
        "$(cut -d' ' -f1 "$work/$what.times" | median)" "$(cut -d' ' -f2 "$work/$what.times" | median)" "$runs"
done
pairs="$(paste -d' ' "$work/lumenharp.times" "$work/fluidsynth.times")"
printf 'FluidSynth over Lumenharp, median of the pairs: wall %.2fx, cpu %.2fx\n' \
    "$(awk '{ print $3 / $1 }' <<< "$pairs" | median)" "$(awk '{ print $4 / $2 }' <<< "$pairs" | median)"
