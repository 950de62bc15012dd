#!/bin/sh
# Builds the optimised run configuration and starts the game client with the given arguments: a real
# window where a display exists, otherwise a bounded headless run that saves its last frame as PNG
# and prints the file's path. Its exit status is the client's (`bramblia --help` lists the options).
#
# Without server= or serverdata= among the arguments it first starts the bundled game server with its
# demo world on free loopback ports and points the client at it (serverdata=...): in a window, Play
# Online connects; headless, the client plays by itself. The server ends with the client; its output
# goes to game_server.log in the save folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_RUN_BUILD:-$root/build/run}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/install-deps.sh"

# The test tree is configured for the bundled server, which shares the tests' loopback game server;
# no test binary is built.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRAMBLIA_TESTS=ON -DBRAMBLIA_FUZZ=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON
# The client and what it needs (its libraries and the game folder it writes), not the services
# library; and the bundled game server.
cmake --build "$build" -j "$jobs" --target bramblia bramblia_game_server

own_server=1
tcp=""
for argument in "$@"; do
    case "$argument" in
        server=* | serverdata=* | --help) own_server=0 ;;
        protocol=tcp) tcp="--tcp" ;;
    esac
done
if [ "$own_server" = 0 ]; then
    exec "$build/bramblia" "$@"
fi

save_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Bramblia"
mkdir -p "$save_folder"
server_log="$save_folder/game_server.log"
"$build/bramblia_game_server" --demo $tcp >"$server_log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
trap 'true' INT TERM

# The server prints the game word that points the client at it once it listens.
words=""
tries=0
while [ -z "$words" ]; do
    if ! kill -0 "$server_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "The bundled game server did not start; see $server_log" >&2
        exit 1
    fi
    words=$(sed -n 's/^client words: \(serverdata=[^ ]*\).*/\1/p' "$server_log")
    [ -n "$words" ] || sleep 0.1
    tries=$((tries + 1))
done
echo "Bundled game server started ($words)"

status=0
"$build/bramblia" "$@" "$words" || status=$?
exit "$status"
