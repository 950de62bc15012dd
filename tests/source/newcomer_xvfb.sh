#!/bin/sh
# A newcomer's road through the demo in a real SDL2 window on a virtual X display of 1280x720, the
# size the window takes there, played with xdotool's hand (keys and clicks, no window manager between):
# - the welcome dialog answered, the player walks from the spawn to the world's right edge with the
#   right arrow held and the up arrow tapped to hop, through the pond and the cave on the way, and
#   back to the spawn with the left arrow: no hole keeps it;
# - the gem counter opens the store, the Token Bag is bought with gems and the store closed;
# - the inventory opened by a tap on its handle shows the tokens: a press on their cell and one on
#   INFO ask the server about the token, which answers with its dialog.
# The bundled server serves its demo (as tools/run.sh starts it) and tells each step of the player's
# avatar into another tile column; the client connects with "server=" on its command line. Each step
# waits for the line (of the client's log or the server's output) that says it was taken, within a
# deadline far beyond a slow machine's time.
# usage: newcomer_xvfb.sh <bramblia_game_server> <bramblia> <scratch folder>
set -eu
. "$(dirname "$0")/../support/tools/script_waits.sh"
server=$1 client=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
log="$scratch/data/Bramblia/log.txt"
step_seconds=120
key_point="640 360"
# The world's last tile column, and the spawn's.
right_edge_column=59
spawn_column=10
token_item=1486
start_demo_server "$server"

# The number of lines of the server's output matching PATTERN.
told() {
    found=$(grep -Ec "$1" "$scratch/server.txt" 2>/dev/null) || true
    echo "${found:-0}"
}

# The tile column the server told last for the player's avatar (the spawn's before any).
last_column() {
    told_column=$(sed -n 's/^client [0-9]* at column \([0-9]*\)$/\1/p' "$scratch/server.txt" | tail -n 1)
    echo "${told_column:-$spawn_column}"
}

# walk_to ARROW COLUMN WHAT: the arrow held (pressed anew every few seconds, as a player does: the game
# lets go of a key held too long) and the up arrow tapped to hop, until the server tells the player's
# avatar in COLUMN or beyond it (the avatar's state records come now and then, so a column may go
# untold).
walk_to() {
    arrow=$1 column=$2 what=$3
    walk_started=$(date +%s)
    pressed=$walk_started
    key_window
    xdotool keydown "$arrow"
    while { [ "$arrow" = Right ] && [ "$(last_column)" -lt "$column" ]; } ||
        { [ "$arrow" = Left ] && [ "$(last_column)" -gt "$column" ]; }; do
        kill -0 "$client_pid" 2>/dev/null || fail "the client ended while the player walked to $what"
        if [ $(($(date +%s) - walk_started)) -ge "$step_seconds" ]; then
            xdotool keyup "$arrow"
            fail "the player did not reach $what within $step_seconds s; the server last told column $(last_column)"
        fi
        xdotool keydown Up
        sleep 0.3
        xdotool keyup Up
        sleep 0.3
        if [ $(($(date +%s) - pressed)) -ge 5 ]; then
            xdotool keyup "$arrow" keydown "$arrow"
            pressed=$(date +%s)
        fi
    done
    xdotool keyup "$arrow"
}
# The window, with the pointer over it so that the keys go to it.
key_window() {
    window
    # shellcheck disable=SC2086 # key_point is two numbers
    xdotool mousemove --window "$id" $key_point
}

start_client "$client"
wait_for_more "Over the world: the dialog opens" 0 "the demo's welcome dialog"
# A back key given while the dialog still slides in may reach the world behind it.
sleep 1
step "the back key to answer the welcome dialog" "Over the world: the dialog closes" key Escape

walk_to Right "$right_edge_column" "the world's right edge"
walk_to Left "$spawn_column" "the spawn"

# Each press again each second until it is taken: the store and its questions slide in first.
step "a press on the gem counter" "Over the world: the store opens" click 1238 478
step "a press on the Token Bag" "Clicked demo_token_bag entity" press_until "Clicked demo_token_bag entity" 616 360
seen=$(told "item[|]demo_token_bag")
step "a press on the question's buy button" "Clicked OnStoreBuyConfirm entity" \
    press_until "Clicked OnStoreBuyConfirm entity" 640 612
step "a press on the result's Continue" "Clicked cancel entity" press_until "Clicked cancel entity" 640 612
[ "$(told "item[|]demo_token_bag")" -gt "$seen" ] || fail "the server was not asked for the Token Bag"
step "a press on the store's close cross" "Over the world: the store closes" \
    press_until "Over the world: the store closes" 1160 104

# The inventory, opened by a tap on its handle: the tokens stand in its second cell. Their cell and
# INFO pressed, again every few seconds (the panel slides up first; the dialog an INFO about the item
# in hand before brought is answered first) until the server is asked about the token, whose dialog
# then opens.
click 640 590
asked=$(told "[|]itemID[|]$token_item\$")
info_started=$(date +%s)
while [ "$(told "[|]itemID[|]$token_item\$")" -le "$asked" ]; do
    kill -0 "$client_pid" 2>/dev/null || fail "the client ended before the token's INFO"
    [ $(($(date +%s) - info_started)) -lt "$step_seconds" ] || fail "no INFO about the tokens reached the server"
    if [ "$(matches "Over the world: the dialog opens")" -gt "$(matches "Over the world: the dialog closes")" ]; then
        key Escape
        sleep 1
    fi
    sleep 2
    click 246 530
    sleep 1
    click 1200 700
done
wait_for_more "Over the world: the dialog opens" "$(matches "Over the world: the dialog closes")" "the token's dialog"

end_client
echo "the player walked from the spawn to the right edge and back, bought the Token Bag and found its tokens in the inventory"
