#!/bin/sh
# Runs the game client against the loopback game server program the way the README tells a person
# to: the server plays its welcome scene, and the client, headless with a fixed frame step, connects,
# logs on, enters the game and answers the server's ping; then SIGTERM ends its run in order. The
# server's output must show the logon, the entry into the game and the ping answer.
# usage: game_server_run.sh <bramblia_game_server> <bramblia> <scene> <scratch folder>
set -eu
. "$(dirname "$0")/../support/tools/script_waits.sh"
server=$1 client=$2 scene=$3 scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch"
client_pid=""
# The server's own bound is a safety net only, beyond the test's time-out: the script ends it.
start_logged "$scratch/server.txt" "$server" --scene "$scene" --seconds 900
server_pid=$started_pid
trap 'kill "$server_pid" $client_pid 2>/dev/null || true' EXIT
wait_for_line "$scratch/server.txt" "^game server on 127\.0\.0\.1:[0-9]+ " 60 "the game server to listen" "$server_pid"
port=$(sed -n 's/^game server on 127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$scratch/server.txt")

# Bounded far beyond the waits below (600 s of game time); the signal ends the run.
start_logged "$scratch/client.txt" env XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch" \
    "$client" --window=headless --frame-step=16 --seconds=600 server=127.0.0.1 "port=$port"
client_pid=$started_pid
wait_for_line "$scratch/server.txt" "^client [0-9]+ record type 21:" 120 "the client's answer to the server's ping" \
    "$client_pid"
kill -TERM "$client_pid"
wait_for_exit "$client_pid" 120 "the client to end its run after SIGTERM"
cat "$scratch/server.txt" "$scratch/client.txt"
if [ "$exit_status" -ne 0 ]; then
    echo "the client ended with status $exit_status"
    exit 1
fi
grep -q "requestedName|" "$scratch/server.txt"
grep -q "action|enter_game" "$scratch/server.txt"
echo "the client logged on, entered the game and answered the ping"
