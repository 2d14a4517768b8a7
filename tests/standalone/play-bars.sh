#!/usr/bin/env bash
# Plays the Standalone application as a user does, on a virtual display: strikes a bar and glides
# across three more with the mouse, plays a bar from the computer keys, clicks the logo twice, chooses a default skin from the logo's
# menu, and opens the application again. Screenshots after every step show what the user saw;
# the checks compare them with each other, not with colours of the artwork.
#
# Usage: play-bars.sh <Standalone executable> [folder for the screenshots]
# Exit status 0: passed; 77: skipped (a tool is missing); anything else: failed.
set -euo pipefail

app="$1"
shots="${2:-${LUMENHARP_TEST_OUTPUT_DIR:-/tmp}/standalone-bars}"

for tool in Xvfb xdotool import convert compare timeout; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed (packages xvfb, xdotool, imagemagick)"
        exit 77
    fi
done

work="$(mktemp -d)"
app_pid=""
xvfb_pid=""
jackd_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
    [ -n "$jackd_pid" ] && kill "$jackd_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it to the pipe.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1600x1000x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$display_number"

# No JACK server of the user's is reached; the one this script starts for the last part has a name
# of its own.
export JACK_DEFAULT_SERVER="lumenharp-standalone-$$" JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1

# The application keeps its own settings and the instrument its skin below the home folder.
export HOME="$work/home"
mkdir -p "$HOME"
settings="$HOME/.config/Outerfold/Lumenharp/ui-settings.xml"
mkdir -p "$shots"
rm -f "$shots"/*.png

# The editor opens at 1280 x 768; these are its design canvas's scale factors for the cosmic skin
# (1619 x 932) and the wooden skin (1619 x 971).
editor_width=1280
editor_height=768

window=""
origin_x=0
origin_y=0
start_app() {
    "$app" > "$work/app.log" 2>&1 &
    app_pid=$!
    window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Lumenharp$' | head -n 1)" \
        || { echo "FAILED: no Lumenharp window appeared"; exit 1; }
    sleep 2.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The framework's own frame: equal borders left, right and bottom, the title bar on top.
    local border=$(( (WIDTH - editor_width) / 2 ))
    origin_x=$(( X + border ))
    origin_y=$(( Y + HEIGHT - editor_height - border ))
}

stop_app() {
    kill "$app_pid" 2> /dev/null || true
    wait "$app_pid" 2> /dev/null || true
    app_pid=""
}

# A point of a design canvas (design pixels) in screen pixels.
at() {
    local x="$1" y="$2" design_height="$3"
    echo "$(( origin_x + x * editor_width / 1619 )) $(( origin_y + y * editor_height / design_height ))"
}

# A screenshot once the window has settled: more than fifteen repaint ticks after the last
# action, then again until two shots in a row agree, so that a slow, busy machine is waited for
# (within a deadline) instead of caught half-way.
shot() {
    sleep 0.6
    import -window root "$shots/$1.png"
    local deadline=$(( SECONDS + 10 ))
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.3
        import -window root "$work/settling.png"
        if [ "$(compare -metric AE "$shots/$1.png" "$work/settling.png" null: 2>&1 | cut -d' ' -f1)" = "0" ]; then
            return
        fi
        mv "$work/settling.png" "$shots/$1.png"
    done
}

# A screenshot that shows what the last action should have made of the window: shot again
# until the condition (a check on it) holds, within a deadline, so that a window a loaded machine
# keeps waiting is not caught before it has drawn the action. The checks below then judge it.
shot_showing() {
    local name="$1" condition="$2" deadline=$(( SECONDS + 15 ))
    shot "$name"
    while ! eval "$condition" && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.3
        shot "$name"
    done
}

# The editor's part of a screenshot, or a rectangle of it (editor pixels).
crop() {
    local name="$1" geometry="${2:-${editor_width}x${editor_height}+0+0}"
    local w="${geometry%%x*}" rest="${geometry#*x}"
    local h="${rest%%+*}" offsets="${rest#*+}"
    local x="${offsets%%+*}" y="${offsets#*+}"
    convert "$shots/$name.png" -crop "${w}x${h}+$(( origin_x + x ))+$(( origin_y + y ))" +repage "$work/$name-$RANDOM.png"
    ls -t "$work/$name"-*.png | head -n 1
}

# Pixels that differ between two screenshots within a rectangle of the editor.
differing() {
    local a b
    a="$(crop "$1" "${3:-}")"
    b="$(crop "$2" "${3:-}")"
    compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1 || true
}

colours() {
    convert "$(crop "$1" "$2")" -format %k info:
}

# Pixels of the amber the window warns in, within a rectangle of the editor.
amber() {
    convert "$(crop "$1" "$2")" -fx '(r > 0.8 && g > 0.5 && g < 0.85 && b < 0.55) ? 1 : 0' \
        -format '%[fx:round(mean * w * h)]' info:
}
# The plate left of the logo that tells how the keys play, or that no output is open.
cosmic_status_plate="$(( 320 * editor_width / 1619 ))x$(( 80 * editor_height / 932 ))+$(( 38 * editor_width / 1619 ))+$(( 29 * editor_height / 932 ))"
wooden_status_plate="$(( 320 * editor_width / 1619 ))x$(( 80 * editor_height / 971 ))+$(( 41 * editor_width / 1619 ))+$(( 74 * editor_height / 971 ))"

failures=0
check() {
    if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# Glow areas of bars on the cosmic canvas, in editor pixels: a bar expanded by 12 on each side.
glow_area() {
    local x="$1" y="$2" w="$3" h="$4"
    local left=$(( x * editor_width / 1619 - 12 )) top=$(( y * editor_height / 932 - 12 ))
    echo "$(( w * editor_width / 1619 + 24 ))x$(( h * editor_height / 932 + 24 ))+$left+$top"
}
d4_glow="$(glow_area 232 480 95 399)"
e4_glow="$(glow_area 343 486 96 393)"
fsharp4_glow="$(glow_area 455 492 89 387)"
a5_glow="$(glow_area 1422 542 95 337)"
bar_plate="$(glow_area 16 457 1588 458)"

start_app
# The pointer rests outside the window, where it lights nothing up.
xdotool mousemove 1 1
shot idle
# A machine without a sound card and without JACK has no output to open.
if [ ! -e /proc/asound/cards ] || grep -q "no soundcards" /proc/asound/cards; then
    check "without an audio output the window says so" '[ "$(amber idle "$cosmic_status_plate")" -gt 100 ]'
fi

# ---- strike D4, glide across E4 to F#4, release -----------------------------------------------
read -r x y <<< "$(at 279 680 932)"
xdotool mousemove "$x" "$y" mousedown 1
shot_showing d4-held '[ "$(differing idle d4-held "$d4_glow")" -gt 50 ]'
for bar_centre in 391 500; do
    read -r x y <<< "$(at "$bar_centre" 683 932)"
    xdotool mousemove "$x" "$y"
    sleep 0.1
done
shot_showing fsharp4-held '[ "$(differing idle fsharp4-held "$fsharp4_glow")" -gt 50 ]'
xdotool mouseup 1
# The pointer then leaves the bars, so that their tool tip, which shows where the pointer rests,
# stays out of the picture.
xdotool mousemove 1 1
shot_showing released '[ "$(differing idle released "$bar_plate")" -eq 0 ]'

if [ "$(colours idle "$d4_glow")" -le 1 ]; then
    echo "skipped: the bars are not painted in this build, so their light cannot be seen"
else
    check "D4 lights up while held" '[ "$(differing idle d4-held "$d4_glow")" -gt 50 ]'
    check "A5 stays dark while D4 is held" '[ "$(differing idle d4-held "$a5_glow")" -eq 0 ]'
    check "after the glide D4 is dark again" '[ "$(differing idle fsharp4-held "$d4_glow")" -eq 0 ]'
    check "after the glide F#4 is lit" '[ "$(differing idle fsharp4-held "$fsharp4_glow")" -gt 50 ]'
    check "released, every bar is dark again" '[ "$(differing idle released "$bar_plate")" -eq 0 ]'
fi

# ---- the computer keys: D holds E4 down until it is let go --------------------------------------
# The pointer rests on the header, left of the logo, where the keys go to the window under it.
read -r x y <<< "$(at 200 140 932)"
xdotool mousemove "$x" "$y"
shot keys-idle
xdotool keydown d
shot_showing e4-key-held '[ "$(differing keys-idle e4-key-held "$e4_glow")" -gt 50 ]'
xdotool keyup d
shot_showing e4-key-released '[ "$(differing keys-idle e4-key-released "$bar_plate")" -eq 0 ]'
if [ "$(colours idle "$d4_glow")" -gt 1 ]; then
    check "the D key lights E4 while it is held" '[ "$(differing keys-idle e4-key-held "$e4_glow")" -gt 50 ]'
    check "the D key lights no other bar" '[ "$(differing keys-idle e4-key-held "$a5_glow")" -eq 0 ]'
    check "letting D go darkens E4 again" '[ "$(differing keys-idle e4-key-released "$bar_plate")" -eq 0 ]'
fi

# ---- the logo switches the skin, twice ---------------------------------------------------------
total=$(( editor_width * editor_height ))
read -r x y <<< "$(at 808 79 932)"
xdotool mousemove "$x" "$y" click 1
shot wooden
check "a click on the logo shows the other skin" '[ "$(differing idle wooden)" -gt $(( total / 2 )) ]'
read -r x y <<< "$(at 808 104 971)"
xdotool mousemove "$x" "$y" click 1
shot cosmic-again
check "a second click returns to the first skin" '[ "$(differing idle cosmic-again)" -lt $(( total / 100 )) ]'
check "logo clicks leave the settings file alone" '[ ! -e "$settings" ]'

# ---- the logo's menu: dismissed, then wooden made the default ----------------------------------
# Sets menu to the pop-up menu's window (and menu_x, menu_y, menu_width, menu_height), or to
# nothing when no menu is open at the point x, y.
find_menu() {
    menu=""
    for candidate in $(xdotool search --onlyvisible --name '' 2> /dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$candidate")"
        # The menu opens at the click, a small window of its own.
        if [ "$X" -ge $(( x - 2 )) ] && [ "$X" -le $(( x + 2 )) ] && [ "$WIDTH" -lt 600 ]; then
            menu="$candidate"
            menu_x=$X menu_y=$Y menu_width=$WIDTH menu_height=$HEIGHT
        fi
    done
}

# Looks for the menu until it is open (wait_for_menu open) or gone (wait_for_menu closed), for
# at most ten seconds on a busy machine.
wait_for_menu() {
    local deadline=$(( SECONDS + 10 ))
    while :; do
        find_menu
        if { [ "$1" = open ] && [ -n "$menu" ]; } || { [ "$1" = closed ] && [ -z "$menu" ]; }; then
            return
        fi
        [ "$SECONDS" -lt "$deadline" ] || return
        sleep 0.2
    done
}

read -r x y <<< "$(at 808 79 932)"
xdotool mousemove "$x" "$y" click 3
wait_for_menu open
check "a right-click on the logo opens a menu at the click" '[ -n "$menu" ]'
# A click below the bars, on nothing, dismisses it.
read -r empty_x empty_y <<< "$(at 30 925 932)"
xdotool mousemove "$empty_x" "$empty_y" click 1
wait_for_menu closed
shot menu-dismissed
check "a click beside the menu dismisses it" '[ -z "$menu" ]'
check "a dismissed menu changes neither skin nor file" \
    '[ ! -e "$settings" ] && [ "$(differing cosmic-again menu-dismissed)" -lt $(( total / 100 )) ]'

read -r x y <<< "$(at 808 79 932)"
xdotool mousemove "$x" "$y" click 3
wait_for_menu open
shot menu
check "the menu opens again" '[ -n "$menu" ]'
if [ -n "$menu" ]; then
    # The skin entries come first, each 22 pixels tall (the framework's 17-pixel menu font times
    # 1.3) under the menu's 2-pixel border; the playing options follow them. The second entry is
    # "Set Wooden as Default".
    xdotool mousemove $(( menu_x + menu_width / 2 )) $(( menu_y + 2 + 22 + 11 )) click 1
    shot wooden-default
    check "choosing wooden shows it at once" '[ "$(differing wooden wooden-default)" -lt $(( total / 100 )) ]'
    check "choosing wooden writes it to the settings file" 'grep -q "defaultSkin=\"wooden\"" "$settings"'
fi

# ---- the next window opens in the default skin -------------------------------------------------
stop_app
start_app
shot reopened
check "the application opens again in the wooden skin" '[ "$(differing wooden reopened)" -lt $(( total / 100 )) ]'

stop_app

# ---- on a JACK server the application plays through it -----------------------------------------
if command -v jackd > /dev/null && command -v jack_wait > /dev/null && command -v jack_lsp > /dev/null; then
    jackd --no-realtime -t 2000 -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
    jackd_pid=$!
    if jack_wait -s "$JACK_DEFAULT_SERVER" -w -t 10 > /dev/null 2>&1; then
        start_app
        deadline=$(( SECONDS + 10 ))
        until jack_lsp -c | grep -A1 "^Lumenharp:out_1" | grep -q "system:playback" || [ "$SECONDS" -ge "$deadline" ]; do
            sleep 0.3
        done
        shot on-jack
        check "the application's outputs reach JACK's playback ports" \
            '[ "$(jack_lsp -c | grep -A1 "^Lumenharp:out_2" | grep -c "system:playback")" -eq 1 ]'
        check "with an output open the window gives no warning" '[ "$(amber on-jack "$wooden_status_plate")" -eq 0 ]'
        stop_app
    else
        echo "skipped: the JACK server did not start"
    fi
    kill "$jackd_pid" 2> /dev/null || true
    wait "$jackd_pid" 2> /dev/null || true
else
    echo "skipped: jackd, jack_wait or jack_lsp is not installed (package jackd2)"
fi

echo "screenshots: $shots"
[ "$failures" -eq 0 ]
