#!/bin/sh
# A player in the demo world, in a real SDL2 window on a virtual X display, drags the window while
# screens stand over the world, and what the window shows is checked against reviewed pictures:
# - the help menu asked for (the chat's "/help") at 1366x768, the window dragged narrower: its Back
#   stands inside the window, where a press closes it;
# - the pause menu opened (the back key), the window dragged wider, Back pressed: the whole HUD is
#   there (the bar's menu, chat and friends buttons, the gem counter, the inventory's tools, the
#   console), at the new size;
# - the pause menu opened, then a drag narrower and the back key in the same moment: the whole HUD again;
# - the store (the gem counter) and an item's purchase question, the window dragged narrower: the
#   question is laid out anew, its close cross and its buy button inside the window;
# - the options opened in the world, the window dragged wider: the menu is built again where it stands,
#   in the same session, and the back key closes it.
# The bundled server serves its demo (as tools/run.sh starts it) and the client connects with
# "server=" on its command line. The player's hand is xdotool's (keys, clicks and the window's size, with
# no window manager between). Each step waits for the client's log line that says it was taken, and
# each picture is read back from the display until its parts match the reference, within a deadline
# far beyond a slow machine's time; the pictures are kept in the scratch folder. The world behind the
# screens lives (players walk, clouds drift), so only the parts the screens and the HUD cover are
# compared. With BRAMBLIA_UPDATE_REFERENCES=1 each picture, once its parts have stood still over half a
# second of game time, replaces its reference.
# usage: screens_xvfb.sh <bramblia_game_server> <bramblia> <bramblia_window_picture> <bramblia_frame_compare>
#                        <reference folder> <scratch folder>
set -eu
. "$(dirname "$0")/../support/tools/script_waits.sh"
server=$1 client=$2 picture=$3 compare=$4 references=$5 scratch=$6
rm -rf "$scratch" && mkdir -p "$scratch"
log="$scratch/data/Bramblia/log.txt"
update=${BRAMBLIA_UPDATE_REFERENCES:-0}
# Far beyond what a busy machine takes for a step; a client that never gets there fails the test.
step_seconds=120
# A block of a compared part may differ this much in a channel (the world shows through the dimmed
# layers), and a fifth of its pixels more.
tolerance=40
share=0.2

key_point="512 384"
start_demo_server "$server"

# say TEXT: the text typed (its "/" opens the chat) and sent with Enter, as a player types it: the "/"
# until the field stands (again_until: on a busy machine a key may come while the HUD is built anew for
# a new size, or the rest of the line in the frame that opens the field, before it takes keys), then the
# rest of the line.
say() {
    said_seen=$(matches "Keyboard active: 1")
    again_until "Keyboard active: 1" key slash
    [ "$(matches "Keyboard active: 1")" -gt "$said_seen" ] ||
        fail "waited $step_seconds s for the chat field opened by \"/\", in vain"
    xdotool type --delay 100 "$(printf '%s' "$1" | cut -c2-)"
    xdotool key Return
}
# A drag and the back key in the same moment.
drag_and_back() {
    drag "$1" "$2"
    xdotool mousemove --window "$id" 512 384 key Escape
}

# shows NAME WHAT PART...: reads the window's picture until its parts match the reference NAME
# (tests/source/reference/screens-NAME.png); the last picture read is kept as $scratch/NAME.png.
shows() {
    name=$1 what=$2
    shift 2
    reference="$references/screens-$name.png"
    if [ "$update" = 1 ]; then
        settled "$name" "$@"
        cp "$scratch/$name.png" "$reference"
        return 0
    fi
    shot="$scratch/$name.png"
    shows_started=$(date +%s)
    while :; do
        window
        if "$picture" "$id" "$shot" 2> "$scratch/picture.txt" && parts_match "$reference" "$shot" "$@"; then
            return 0
        fi
        kill -0 "$client_pid" 2>/dev/null || fail "waited for the window to show $what: the client ended first"
        if [ $(($(date +%s) - shows_started)) -ge "$step_seconds" ]; then
            cat "$scratch/compare.txt" "$scratch/picture.txt" 2>/dev/null || true
            fail "the window did not show $what within $step_seconds s: see $shot beside $reference"
        fi
        sleep 0.1
    done
}

# The parts compared (window coordinates). At 1366x768: the HUD bar's buttons down the right edge, the
# gem counter, the inventory's tools at the bottom and the console's top left; the pause menu's
# column with Back; the store's item; the question's box, close cross and buy button.
hud_1366="1262,16,80,80 1262,140,80,80 1262,260,80,80 1192,496,144,32 480,656,400,96 64,8,352,32"
hud_1024="944,16,64,64 944,110,64,64 944,204,64,64 856,394,144,32 344,672,336,96 56,8,336,32"
pause_1366="568,108,232,48 624,544,112,48 560,720,240,28"
store_1366="496,272,320,192"
question_1366="296,184,208,48 1076,160,48,48 456,624,448,56"
question_1024="224,184,192,48 808,160,48,48 344,624,336,56"

start_client "$client"
answer_welcome

# Help asked for at the display's full size, then the window dragged smaller: the help menu is laid
# out anew, its Back inside the window, where a press closes it.
step "the drag to 1366x768" "laid out \(kept at a new size, 1366x768\)" drag 1366 768
step "/help said in the chat" "Over the world: the help menu opens" say /help
step "the drag to 1024x768 under the help" "Over the world: the help menu is built anew" drag 1024 768
step "a press on the help menu's Back at 1024x768" "Over the world: the help menu closes" \
    press_until "Over the world: the help menu closes" 955 722

# The pause menu, a drag wider, Back.
step "the back key to open the pause menu" "Over the world: the pause menu opens" key Escape
step "the drag to 1366x768" "laid out \(kept at a new size, 1366x768\)" drag 1366 768
shows pause-1366 "the pause menu laid out for 1366x768" $pause_1366
step "a press on Back" "Over the world: the pause menu closes" click 683 565
shows hud-1366 "the whole HUD at 1366x768 after Back" $hud_1366

# The pause menu, then a drag narrower and the back key at once.
step "the back key to open the pause menu" "Over the world: the pause menu opens" key Escape
seen=$(matches "Over the world: the pause menu closes")
step "the drag to 1024x768" "laid out \(kept at a new size, 1024x768\)" drag_and_back 1024 768
wait_for_more "Over the world: the pause menu closes" "$seen" "the back key to close the pause menu"
shows hud-1024 "the whole HUD at 1024x768 after a drag and the back key at once" $hud_1024

# The store's purchase question dragged narrower.
step "the drag to 1366x768" "laid out \(kept at a new size, 1366x768\)" drag 1366 768
shows hud-1366 "the whole HUD at 1366x768" $hud_1366
step "a press on the gem counter" "Over the world: the store opens" click 1320 510
shows store-1366 "the store at 1366x768" $store_1366
step "a press on the Token Bag" "Clicked demo_token_bag entity" click 657 372
shows question-1366 "the Token Bag's purchase question at 1366x768" $question_1366
step "the drag to 1024x768" "laid out \(kept at a new size, 1024x768\)" drag 1024 768
shows question-1024 "the purchase question laid out for 1024x768, its buttons inside" $question_1024

# Options opened in the world (over the store), then a drag wider: the menu is built again where it
# stands, in the session the player had (no reconnect, no second welcome), and the back key closes it.
step "the back key to open the pause menu" "Over the world: the pause menu opens" key Escape
step "a press on Options" "Over the world: the options menu opens" click 512 274
welcomes=$(matches "Over the world: the dialog opens")
step "the drag to 1366x768 under the options" "Over the world: the options menu is built anew" drag 1366 768
step "the back key to close the options" "Over the world: the options menu closes" key Escape
[ "$(matches "reconnecting to rebuild menu sizes")" = 0 ] || fail "the drag under the options reconnected the session"
[ "$(matches "Over the world: the dialog opens")" = "$welcomes" ] || fail "the welcome dialog came again after the drag"

end_client
echo "the HUD stood whole after each drag with the pause menu, the purchase question stood inside the window, and the options outlasted a drag in the same session"
