#!/usr/bin/env bash
# The Standalone application follows its JACK server: it plays through a private dummy server,
# the server is stopped and started again, and the application's outputs come back on the new
# server by themselves, connected to its playback ports, while the application keeps running.
#
# usage: tests/standalone/follow-jack.sh STANDALONE
# Needs Xvfb and jackd2 (jackd, jack_wait, jack_lsp); exits 77 when one is missing.
set -u

app=${1:?usage: $0 STANDALONE}
skip=77
for tool in Xvfb jackd jack_wait jack_lsp; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit $skip; }
done

work="$(mktemp -d)"
app_pid="" xvfb_pid="" jackd_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null
    [ -n "$jackd_pid" ] && kill "$jackd_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1600x1000x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$display_number"
export JACK_DEFAULT_SERVER="lumenharp-follow-$$" JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
export HOME="$work/home"
mkdir -p "$HOME"

start_server() {
    jackd --no-realtime -t 2000 -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >> "$work/jackd.log" 2>&1 &
    jackd_pid=$!
    jack_wait -s "$JACK_DEFAULT_SERVER" -w -t 10 > /dev/null 2>&1 || { echo "FAIL: the JACK server did not start"; exit 1; }
}

stop_server() {
    kill "$jackd_pid" 2> /dev/null
    wait "$jackd_pid" 2> /dev/null
    jackd_pid=""
}

# Waits, for at most `seconds` on a busy machine, until the application's outputs are connected
# to the server's playback ports.
outputs_connected_within() {
    local deadline=$(( SECONDS + $1 ))
    until [ "$(jack_lsp -c 2> /dev/null | grep -A1 "^Lumenharp:out_[12]" | grep -c "system:playback")" -eq 2 ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.3
    done
}

start_server
"$app" > "$work/app.log" 2>&1 &
app_pid=$!
outputs_connected_within 20 || { echo "FAIL: the application never played through JACK"; cat "$work/app.log"; exit 1; }
echo "ok: the application plays through the JACK server"

stop_server
sleep 3
kill -0 "$app_pid" 2> /dev/null || { echo "FAIL: the application ended with the server"; cat "$work/app.log"; exit 1; }
echo "ok: the application keeps running while the server is gone"

start_server
# Within a few seconds of the server's return; twenty allow for a busy machine.
outputs_connected_within 20 || { echo "FAIL: the outputs did not come back on the new server by themselves"; jack_lsp -c; cat "$work/app.log"; exit 1; }
echo "ok: the outputs came back on the restarted server by themselves, connected to its playback ports"
