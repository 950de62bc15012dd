#!/bin/sh
# A player in the demo world, in a real SDL2 window on a virtual X display (1920x1080, a black root
# window), resets the render device the ways a player does, and what stands still in the world shows
# after each as before: the local player's name label with its flag, and the advertising board at the
# screen's left edge (its channel paused there) shows a picture, not all black:
# - a drag to an offered mode and back (the light reset): the same window, the label as before;
# - full screen on and off in the options (each a new window and device): the label as before;
# - between them, the full-screen window dragged to a size no mode has: the same window, given the
#   desktop's size back by the display, the label as before;
# - a drag to a size no mode has from the first mode: the desktop's mode, a new window and device,
#   the board showing;
# - a drag to a size no mode has from the desktop's mode: the same window given its size back, the
#   label as before and the board showing.
# The bundled server serves its demo and the client connects with "server=" on its command line; the
# player's hand is xdotool's. Each step waits for the client's log line that says it was taken, and
# each picture is read back from the display until its parts stand still over half a second of game
# time or match, within a deadline far beyond a slow machine's time; the pictures are kept in the
# scratch folder. The world lives
# (players walk, clouds drift, boards play), so only the label is compared with an earlier picture
# of the same size, and the board with black.
# usage: resets_xvfb.sh <bramblia_game_server> <bramblia> <bramblia_window_picture> <bramblia_frame_compare>
#                       <scratch folder>
set -eu
. "$(dirname "$0")/../support/tools/script_waits.sh"
server=$1 client=$2 picture=$3 compare=$4 scratch=$5
rm -rf "$scratch" && mkdir -p "$scratch"
log="$scratch/data/Bramblia/log.txt"
step_seconds=120
tolerance=40
share=0.2

# Before the client shows anything: the display's black root window, at the desktop's size.
root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n 1)
"$picture" "$root" "$scratch/black.png" || { echo "the root window could not be read"; exit 1; }

key_point="400 300"
start_demo_server "$server"

# fullscreen_box NAME STEPS X Y: once the options stand still, their list scrolled down by STEPS of the
# wheel, and once it stands still, a press on the full-screen check box, at X,Y so scrolled. NAME names
# the pictures.
fullscreen_box() {
    settled "$1-options" "0,0,$(($3 * 2 + 400)),$(($4 * 2 + 200))"
    xdotool mousemove --window "$id" 400 400 click --repeat "$2" --delay 50 5
    settled "$1-scrolled" "0,0,$(($3 * 2 + 400)),$(($4 * 2 + 200))"
    xdotool mousemove --window "$id" "$3" "$4" click 1
}

# full_reset WHAT PATTERN LABEL ACTION...: a step that makes the window and device anew, once the part
# LABEL of the picture stands still after it. A reset that outlasts the session's resume window
# reconnects to the server (queued as the reset ends, in the frame that makes the window), which
# welcomes the player again in the world: that dialog, over the label, is answered first.
full_reset() {
    what=$1 pattern=$2 label=$3
    shift 3
    reconnects=$(matches "reconnect queued")
    dialogs=$(matches "Over the world: the dialog opens")
    step "$what" "$pattern" "$@"
    game_pause 500 "the frames after the reset, which queue a reconnect if it outlasted the resume window"
    reconnected=0
    if [ "$(matches "reconnect queued")" -gt "$reconnects" ]; then
        reconnected=1
        answer_welcome "$dialogs"
    fi
    settled reset "$label"
}

# shows EXPECTED NAME WHAT PART...: reads the window's picture until its parts match $scratch/EXPECTED.png.
shows() {
    expected="$scratch/$1.png" shot="$scratch/$2.png" what=$3
    shift 3
    started=$(date +%s)
    while :; do
        window
        if "$picture" "$id" "$shot" 2> "$scratch/picture.txt" && parts_match "$expected" "$shot" "$@"; then
            return 0
        fi
        kill -0 "$client_pid" 2>/dev/null || fail "waited for $what: the client ended first"
        if [ $(($(date +%s) - started)) -ge "$step_seconds" ]; then
            cat "$scratch/compare.txt" "$scratch/picture.txt" 2>/dev/null || true
            fail "the window did not show $what within $step_seconds s: see $shot beside $expected"
        fi
        sleep 0.2
    done
}

# board_shows NAME WHAT: the board's rectangle in $scratch/NAME.png, or in a picture of the window read
# after it, is not all black. A board that stood through the reset may take frames to show its picture
# again, the more so on a slow machine; one that stays black fails once the deadline passes.
board_shows() {
    shot="$scratch/$1.png"
    started=$(date +%s)
    while "$compare" "$scratch/black.png" "$shot" "$tolerance" "$share" "$board_1920" > "$scratch/compare.txt" 2>&1; do
        kill -0 "$client_pid" 2>/dev/null || fail "waited for the board $2: the client ended first"
        [ $(($(date +%s) - started)) -lt "$step_seconds" ] || fail "the board at the left edge is all black $2: see $shot"
        sleep 0.2
        window
        if "$picture" "$id" "$scratch/$1-board.png" 2> "$scratch/picture.txt"; then
            shot="$scratch/$1-board.png"
        fi
    done
    grep -q "blocks" "$scratch/compare.txt" || fail "the board's picture could not be compared: $(cat "$scratch/compare.txt")"
}

# leave_menus X Y: after a full reset that did not reconnect (which leaves the world bare), the options
# closed by their Back at X,Y, then the pause menu if that returned to it.
leave_menus() {
    [ "$reconnected" = 0 ] || return 0
    step "a press on the options' Back" "Over the world: the options menu closes" click "$1" "$2"
    if [ "$(matches "Over the world: the pause menu opens")" -gt "$(matches "Over the world: the pause menu closes")" ]; then
        step "the back key to close the pause menu" "Over the world: the pause menu closes" key Escape
    fi
}

# sized WIDTH HEIGHT WHAT: waits until the display gives the window that size.
sized() {
    started=$(date +%s)
    while :; do
        window
        geometry=$(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')
        [ "$geometry" = "$1x$2" ] && return 0
        kill -0 "$client_pid" 2>/dev/null || fail "waited for $3 to be $1x$2: the client ended first"
        [ $(($(date +%s) - started)) -lt "$step_seconds" ] || fail "$3 stood at $geometry, not $1x$2"
        sleep 0.2
    done
}

same_window() {
    window
    [ "$id" = "$1" ] || fail "the window was made anew $2"
}

# The local player's name label with its flag (window coordinates) at 1024x768 and at 1920x1080, and
# the inner rectangle of the board at the left edge at 1920x1080. The demo server's sparkles about the
# spawn, every three seconds of its own clock, fade in and out at both ends of the label: at 1920x1080 the
# part ends in whole blocks, since a sliver of a block at its edge fails on a sparkle's few pixels, and a
# part that never stands still fails the wait for it.
label_1024="462,350,92,28"
label_1920="598,502,128,32"
board_1920="2,519,118,22"

start_client "$client"
answer_welcome
settled first $label_1024
window
first_window=$id

# The light reset: a drag to an offered mode and back keeps the window and every texture.
step "the drag to 1366x768" "laid out \(kept at a new size, 1366x768\)" drag 1366 768
step "the drag back to 1024x768" "laid out \(kept at a new size, 1024x768\)" drag 1024 768
same_window "$first_window" "for a drag to an offered mode"
shows first light "the label with its flag after a drag to an offered mode and back" $label_1024

# Full screen on and off in the options, each a new window and device; the label is looked at once
# the options are closed (the options' Back returns to the pause menu, or a reconnect to the world).
step "the back key to open the pause menu" "Over the world: the pause menu opens" key Escape
step "a press on Options" "Over the world: the options menu opens" click 512 275
full_reset "full screen on" "laid out \(window made, 1920x1080\)" "$label_1920" fullscreen_box on 5 40 171
# The full-screen window dragged to a size no mode has: the same window, given the desktop's size back.
window
fullscreen_window=$id
step "the drag of the full-screen window to 1100x650" "laid out \(kept at its size, 1920x1080\)" drag 1100 650
same_window "$fullscreen_window" "for a drag of the full-screen window to a size no mode has"
sized 1920 1080 "the full-screen window after a drag to a size no mode has"
shows reset fullscreen-kept "the label with its flag in the full-screen window after the drag" $label_1920
leave_menus 194 995
step "the back key to open the pause menu" "Over the world: the pause menu opens" key Escape
step "a press on Options" "Over the world: the options menu opens" click 960 385
full_reset "full screen off" "laid out \(window made, 1024x768\)" "$label_1024" fullscreen_box off 7 52 185
leave_menus 120 707
shows first windowed "the label with its flag after full screen on and off" $label_1024

# A drag to a size no mode has: the desktop's mode, a new window and device.
full_reset "the drag to 1100x650" "laid out \(window made, 1920x1080\)" "$label_1920" drag 1100 650
settled desktop $label_1920
board_shows desktop "after a drag from the first mode to a size no mode has"
window
desktop_window=$id

# Again: the mode stays the desktop's, and the window is given its size back, the same window.
step "the drag to 1100x650" "laid out \(kept at its size, 1920x1080\)" drag 1100 650
same_window "$desktop_window" "for a drag to a size no mode has, in the mode it had"
shows desktop kept "the label with its flag after a drag to a size no mode has, in the mode it had" $label_1920
board_shows kept "after a drag to a size no mode has, in the mode it had"

end_client
echo "the label with its flag and the board stood as before after each reset, and a window whose mode stayed was kept"
