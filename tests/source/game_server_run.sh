#!/bin/sh
# Runs the game client against the loopback game server program the way the README tells a person
# to: the server plays its welcome scene, the client runs headless for a few seconds, and the
# server's output must show the logon, the entry into the game and the ping answer.
# usage: game_server_run.sh <bramblia_game_server> <bramblia> <scene> <scratch folder>
set -eu
server=$1 client=$2 scene=$3 scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch"
port=$((20000 + $$ % 10000))
"$server" --port "$port" --scene "$scene" --seconds 30 > "$scratch/server.txt" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
sleep 1
XDG_DATA_HOME="$scratch/data" "$client" --window=headless --seconds=4 server=127.0.0.1 "port=$port" \
    > "$scratch/client.txt" 2>&1
kill "$server_pid" 2>/dev/null || true
wait "$server_pid" 2>/dev/null || true
cat "$scratch/server.txt"
grep -q "requestedName|" "$scratch/server.txt"
grep -q "action|enter_game" "$scratch/server.txt"
grep -q "client [0-9]* record type 21" "$scratch/server.txt"
