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
walk_game_ms=30000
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

# walk_to ARROW COLUMN WHAT: the arrow held (pressed anew every five seconds of game time, as a player
# does: the game lets go of a key held too long) and the up arrow tapped to hop, held for 300 ms of game
# time in every 600, until the server tells the player's avatar in COLUMN or beyond it (the avatar's state
# records come now and then, so a column may go untold). A hop rises while its key is held: one held for
# a time of the real clock rises only a frame or two on a slow machine, too low to climb out of the pond.
# The walk has its bound in game time too: a quiet machine walks each way in some 11 s.
walk_to() {
    arrow=$1 column=$2 what=$3
    walk_started=$(game_ms)
    pressed=$walk_started
    key_window
    xdotool keydown "$arrow"
    while { [ "$arrow" = Right ] && [ "$(last_column)" -lt "$column" ]; } ||
        { [ "$arrow" = Left ] && [ "$(last_column)" -gt "$column" ]; }; do
        kill -0 "$client_pid" 2>/dev/null || fail "the client ended while the player walked to $what"
        if [ $(($(game_ms) - walk_started)) -ge "$walk_game_ms" ]; then
            xdotool keyup "$arrow"
            fail "the player did not reach $what within $((walk_game_ms / 1000)) s of game time; the server last told column $(last_column)"
        fi
        xdotool keydown Up
        game_pause 300 "a hop's 300 ms of game time"
        xdotool keyup Up
        game_pause 300 "300 ms of game time between hops"
        if [ $(($(game_ms) - pressed)) -ge 5000 ]; then
            xdotool keyup "$arrow" keydown "$arrow"
            pressed=$(game_ms)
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
answer_welcome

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

# The inventory, opened by a tap on its handle once it has slid back under the closed store (half a
# second of game time; a tap before lands beside the moving handle): the tokens stand in its second
# cell. Their cell and INFO pressed, again every few seconds of game time (the panel slides up first; the
# dialog an INFO about the item in hand before brought is answered first) until the server is asked
# about the token, whose dialog then opens.
game_pause 1000 "the inventory's slide back under the closed store"
click 640 590
asked=$(told "[|]itemID[|]$token_item\$")
info_started=$(game_ms)
while [ "$(told "[|]itemID[|]$token_item\$")" -le "$asked" ]; do
    kill -0 "$client_pid" 2>/dev/null || fail "the client ended before the token's INFO"
    [ $(($(game_ms) - info_started)) -lt 60000 ] || fail "no INFO about the tokens reached the server in 60 s of game time"
    if [ "$(matches "Over the world: the dialog opens")" -gt "$(matches "Over the world: the dialog closes")" ]; then
        key Escape
        game_pause 1000 "the dialog's closing"
    fi
    game_pause 2000 "the inventory's slide"
    click 246 530
    game_pause 1000 "the cell's choice"
    click 1200 700
done
wait_for_more "Over the world: the dialog opens" "$(matches "Over the world: the dialog closes")" "the token's dialog"

end_client
echo "the player walked from the spawn to the right edge and back, bought the Token Bag and found its tokens in the inventory"
