#!/usr/bin/env bash
# Plays the built LV2 instrument inside a real third-party host and checks that it is in tune:
# a private JACK server with the dummy backend (no sound card, no real-time rights needed) runs
# jalv with the instrument, our small JACK client sends it one note and records its two outputs,
# and the recording's fundamental must lie within a cent of the note's equal-tempered pitch.
# The server runs at 48 kHz, not the recordings' 44.1 kHz, so the host's rate must reach the
# voices for the note to be in tune.
#
# usage: scripts/jalv-render-check.sh BUNDLE_DIR URI [RECORDER]
#   BUNDLE_DIR  the Lumenharp.lv2 folder, e.g. build/Lumenharp_artefacts/Release/LV2/Lumenharp.lv2
#   URI         the plug-in's URI, which the build sets (LUMENHARP_LV2_URI in cmake/Plugin.cmake)
#   RECORDER    the built tests/lv2/jack-note-recorder.c; compiled here with cc when not given
# Needs jackd2 (jackd, jack_wait, jack_lsp), jalv, python3 and, without RECORDER, a C compiler
# and libjack-jackd2-dev. Exits 0 when in tune, 1 on a finding, 77 when a tool is missing.
set -u

bundle=$(realpath "${1:?usage: $0 BUNDLE_DIR URI [RECORDER]}")
uri=${2:?usage: $0 BUNDLE_DIR URI [RECORDER]}
recorder=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
skip=77

rate=48000       # not the recordings' own rate, on purpose
period=1024      # frames per JACK cycle: a usual host buffer, roomy enough that a busy machine
                 # (a parallel test run) does not make a client miss its cycle
note=69          # A4
expected_hz=440  # its equal-tempered pitch
velocity=100     # a firm, ordinary strike
seconds=1.0      # enough for the half-second measurement after the onset
tolerance=1.0    # cents

for tool in jackd jack_wait jack_lsp jalv python3; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit $skip; }
done
[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no manifest.ttl in $bundle"; exit 1; }

work=$(mktemp -d)
server="lumenharp-check-$$" # a server of our own, whatever else runs on the machine
jackd_pid="" jalv_pid=""
cleanup() {
    exec 3>&- 2> /dev/null # jalv leaves when its input closes
    [ -n "$jalv_pid" ] && { kill "$jalv_pid" 2> /dev/null; wait "$jalv_pid" 2> /dev/null; }
    [ -n "$jackd_pid" ] && { kill "$jackd_pid" 2> /dev/null; wait "$jackd_pid" 2> /dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$recorder" ]; then
    command -v cc > /dev/null || { echo "SKIP: no C compiler to build the recorder"; exit $skip; }
    recorder="$work/jack-note-recorder"
    cc -std=c11 -O2 -o "$recorder" "$here/../tests/lv2/jack-note-recorder.c" -ljack \
        || { echo "SKIP: the recorder does not build (is libjack-jackd2-dev installed?)"; exit $skip; }
fi

export JACK_DEFAULT_SERVER="$server" JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
# -t: a client may take two seconds over a cycle before the server gives up on it.
jackd --no-realtime -t 2000 -n "$server" -d dummy -r "$rate" -p "$period" > "$work/jackd.log" 2>&1 &
jackd_pid=$!
if ! jack_wait -s "$server" -w -t 10 > /dev/null 2>&1; then # ten seconds is ample for a dummy server
    echo "FAIL: the JACK server did not start"; cat "$work/jackd.log"; exit 1
fi

# jalv reads commands from its standard input and leaves at its end: keep it open on a pipe.
mkfifo "$work/jalv-input"
# The bundle's own folder first, then the system's LV2 vocabularies (lv2core and the extensions).
LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2" jalv -x -n lumenharp "$uri" < "$work/jalv-input" > "$work/jalv.log" 2>&1 &
jalv_pid=$!
exec 3> "$work/jalv-input"

for attempt in $(seq 100); do # up to ten seconds, in tenths, for the instrument's ports to appear
    jack_lsp 2> /dev/null | grep -qx "lumenharp:in" && break
    kill -0 "$jalv_pid" 2> /dev/null || break
    sleep 0.1
done
if ! jack_lsp 2> /dev/null | grep -qx "lumenharp:in"; then
    echo "FAIL: jalv did not bring up the instrument"; cat "$work/jalv.log"; exit 1
fi

"$recorder" lumenharp:in lumenharp:audio_out_1 lumenharp:audio_out_2 "$note" "$velocity" "$seconds" \
    "$work/note.wav" || { echo "FAIL: the recording failed"; cat "$work/jalv.log"; exit 1; }
python3 "$here/../tests/lv2/measure_pitch.py" "$work/note.wav" "$expected_hz" "$tolerance"
