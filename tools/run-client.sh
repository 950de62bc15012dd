#!/bin/sh
# Starts the built game client with the given arguments, as tools/run.sh does once it has built it
# (tests run it with their own build). Its exit status is the client's.
#
# Without server= or serverdata= among the arguments it first starts the bundled game server with its
# demo world on free loopback ports and points the client at it (serverdata=...). The server ends
# with the client; its output goes to game_server.log in the save folder. SIGINT and SIGTERM are
# handed on to the client, which ends its run in order (a repeat of the signal it also got from the
# terminal or from its process group is the same request to it).
# usage: tools/run-client.sh CLIENT GAME_SERVER [ARGUMENT...]
set -eu
client=$1 game_server=$2
shift 2

own_server=1
tcp=""
for argument in "$@"; do
    case "$argument" in
        server=* | serverdata=* | --help) own_server=0 ;;
        protocol=tcp) tcp="--tcp" ;;
    esac
done
if [ "$own_server" = 0 ]; then
    exec "$client" "$@"
fi

save_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Bramblia"
mkdir -p "$save_folder"
server_log="$save_folder/game_server.log"
# One bundled server a save folder: while another run of this script plays on the folder, its server's
# log is the running game's and is left alone; the client starts by itself, finds the game running and
# says so. The lock is held by this script only (closed for the programs it starts).
exec 9>>"$save_folder/game_server.lock"
if ! flock -n 9; then
    exec 9>&-
    exec "$client" "$@"
fi
# The log exists before the server's shell opens it, so that reading it at once finds a file.
: > "$server_log"
"$game_server" --demo $tcp >"$server_log" 2>&1 9>&- &
server_pid=$!
client_pid=""
# The server, and a client still running, end with the script.
# The server is waited for, so its log is whole when the command returns.
trap 'kill "$server_pid" $client_pid 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
# Stopped before the client starts, the script ends (and the server with it).
trap 'exit 130' INT
trap 'exit 143' TERM

# The server prints the game word that points the client at it once it listens: a quiet machine
# takes well under a second, a busy one with a sanitized build some seconds.
start_seconds=60
words=""
polls=$((start_seconds * 10))
while [ -z "$words" ]; do
    if ! kill -0 "$server_pid" 2>/dev/null || [ "$polls" -le 0 ]; then
        echo "The bundled game server did not start within $start_seconds s; see $server_log" >&2
        exit 1
    fi
    words=$(sed -n 's/^client words: \(serverdata=[^ ]*\).*/\1/p' "$server_log")
    [ -n "$words" ] || sleep 0.1
    polls=$((polls - 1))
done
echo "Bundled game server started ($words)"

"$client" "$@" "$words" 9>&- &
client_pid=$!
forwarded=0
trap 'forwarded=1; kill -INT "$client_pid" 2>/dev/null || true' INT
trap 'forwarded=1; kill -TERM "$client_pid" 2>/dev/null || true' TERM
# A signal handed on ends the wait early, while the client still runs: it is waited for again. A wait
# that finds the client already reported (127) keeps the status reported before.
status=0
while :; do
    forwarded=0
    code=0
    wait "$client_pid" || code=$?
    [ "$code" = 127 ] || status=$code
    [ "$forwarded" = 1 ] || break
done
exit "$status"
