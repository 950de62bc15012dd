#!/bin/sh
# The README's run command without a server, as a newcomer meets it, through the script it ends in
# (tools/run-client.sh) with the test build's programs: the bundled server plays its demo on free
# loopback ports, and the client, headless, asks the server data for the game server, logs on, enters
# the demo world by itself, answers the welcome dialog, runs its frames there and saves the last one,
# which must match the reviewed picture. The client's log names no game-data file that could not be
# loaded. It runs twice on one data folder, as a newcomer and then as a returning player: both make
# their window once and end on the world.
#
# The client runs with a fixed frame step, so its 120 frames in the world show the same game time in
# every run. What still varies is when the server's answers arrive, in real time, against the
# client's frames: the frame the world arrives in decides how far the random sequence has run when
# the sky's clouds are placed, and the server walks its scripted players on its own clock. On a quiet
# machine two runs give the same picture; on a busy one the sky and the players may differ, and so
# may the bridge a scripted player builds over the pond and its splashes, down to a tile below the
# ground's top, and the phase of the reach preview's pulse, whose squares reach four tiles below the
# player's feet, and the faint motes that drift over the whole screen stand elsewhere (on a machine running
# six tests a core, a few of them over the ground, 48 apart in a channel at most). The world's ground below
# them does not: no block of it may have more than a fifth of its pixels differ by more than 40 in a channel,
# which the main menu, the connect screen, an empty world, a world shifted by a single pixel (in some 45
# blocks), or a blank, flipped or colour-swapped frame do. Nor does the player the client spawned, whom the
# camera keeps in place, with its name and flag above it, up to where the nearer scripted player's wings
# reach at the near end of her walk: its place is judged the same way, but for the face, whose expression
# follows when the greetings arrived (a sleepy one on a busy machine, in a block or two). A frame without
# the avatars has 14 of the place's 35 blocks beyond; four may be.
# With "tcp" after the scratch folder the server listens for the TCP fallback and the client connects there.
# usage: demo_run.sh <bramblia_game_server> <bramblia> <bramblia_frame_compare> <reference.png> <scratch folder> [tcp]
# With BRAMBLIA_UPDATE_REFERENCES=1 the first run's frame replaces the reference.
set -eu
server=$1 client=$2 compare=$3 reference=$4 scratch=$5 transport=${6:-enet}
root=$(cd "$(dirname "$0")/../.." && pwd)
tcp_word=""
[ "$transport" = tcp ] && tcp_word="protocol=tcp"
rm -rf "$scratch" && mkdir -p "$scratch"
server_log="$scratch/data/Bramblia/game_server.log"
client_log="$scratch/data/Bramblia/log.txt"
missing="Couldn't load surface|Unable to load|Can't load tilesheet|Unable to cache sound|FMOD error! \\(18\\)"
# The first run is a newcomer's; the second, on the same data folder, a returning player's, whose saved
# settings ask again for the window it already has: it is made once, and the run ends on the world too.
for run in 1 2; do
    frame="$scratch/frame-$run.png"
    status=0
    # shellcheck disable=SC2086
    XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch" "$root/tools/run-client.sh" "$client" "$server" \
        --window=headless --frame-step=50 "--save-frame=$frame" $tcp_word > "$scratch/client-$run.txt" 2>&1 ||
        status=$?
    echo "== run $run"
    cat "$scratch/client-$run.txt" "$server_log"
    [ "$status" = 0 ]
    # The first run fetches the item database; the second has it kept from the first.
    [ "$run" = 2 ] || grep -q "action|refresh_item_data" "$server_log"
    grep -q "action|enter_game" "$server_log"
    grep -q "Played 120 frames in the world" "$client_log"
    grep -q "Last frame: $frame" "$scratch/client-$run.txt"
    windows=$(grep -c "Setting native video mode" "$client_log" || true)
    if [ "$windows" != 1 ]; then
        echo "run $run made its window $windows times"
        exit 1
    fi
    if grep -E "$missing" "$client_log"; then
        echo "the demo run could not load the game-data files above"
        exit 1
    fi
    if [ "$run" = 1 ] && [ "${BRAMBLIA_UPDATE_REFERENCES:-0}" = 1 ]; then
        cp "$frame" "$reference"
    fi
    echo "the ground:"
    "$compare" "$reference" "$frame" 40 0.2 0,592,1024,176
    echo "the spawned player:"
    "$compare" "$reference" "$frame" 40 0.2 464,352,80,112 4
done
