#!/bin/sh
# The README's run command without a server, as a newcomer meets it: the bundled server plays its demo
# on free loopback ports, and the client, headless, asks the server data for the game server, logs on,
# enters the demo world by itself, answers the welcome dialog, runs its frames there and saves the last
# one, which must match the reviewed picture: the world's tiles, its players, the console and the HUD
# bar with the gem counter. The run is on the real clock, so the background's drifting clouds and the walking players
# stand elsewhere in every run (a quarter of the pixels differ between two runs); the share below
# still refuses the main menu, the connect screen or an empty world in place of the picture.
# The client's log names no game-data file that could not be loaded.
# With "tcp" after the scratch folder the server listens for the TCP fallback and the client's words
# send it there.
# usage: demo_run.sh <bramblia_game_server> <bramblia> <bramblia_frame_compare> <reference.png> <scratch folder> [tcp]
# With BRAMBLIA_UPDATE_REFERENCES=1 the saved frame replaces the reference.
set -eu
server=$1 client=$2 compare=$3 reference=$4 scratch=$5 transport=${6:-enet}
server_words=""
[ "$transport" = tcp ] && server_words="--tcp"
rm -rf "$scratch" && mkdir -p "$scratch"
# shellcheck disable=SC2086
"$server" --demo --seconds 120 $server_words > "$scratch/server.txt" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
words=""
tries=0
while [ -z "$words" ]; do
    if [ "$tries" -ge 100 ]; then
        echo "the demo server did not start"
        cat "$scratch/server.txt"
        exit 1
    fi
    words=$(sed -n 's/^client words: \(serverdata=.*\)$/\1/p' "$scratch/server.txt")
    [ -n "$words" ] || sleep 0.1
    tries=$((tries + 1))
done
status=0
# shellcheck disable=SC2086
XDG_DATA_HOME="$scratch/data" "$client" --window=headless "--save-frame=$scratch/frame.png" $words \
    > "$scratch/client.txt" 2>&1 || status=$?
kill "$server_pid" 2>/dev/null || true
wait "$server_pid" 2>/dev/null || true
cat "$scratch/client.txt" "$scratch/server.txt"
[ "$status" = 0 ]
grep -q "action|refresh_item_data" "$scratch/server.txt"
grep -q "action|enter_game" "$scratch/server.txt"
grep -q "Last frame: $scratch/frame.png" "$scratch/client.txt"
missing="Couldn't load surface|Unable to load|Can't load tilesheet|Unable to cache sound"
if grep -E "$missing" "$scratch/data/Bramblia/log.txt"; then
    echo "the demo run could not load the game-data files above"
    exit 1
fi
if [ "${BRAMBLIA_UPDATE_REFERENCES:-0}" = 1 ]; then
    cp "$scratch/frame.png" "$reference"
fi
"$compare" "$reference" "$scratch/frame.png" 8 0.45
