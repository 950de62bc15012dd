#!/bin/sh
# Builds the optimised run configuration and starts the game client with the given arguments: a real
# window where a display exists, otherwise a bounded headless run that saves its last frame as PNG
# and prints the file's path. Its exit status is the client's (`bramblia --help` lists the options).
#
# Without server= or serverdata= among the arguments it first starts the bundled game server with its
# demo world on free loopback ports and points the client at it (serverdata=...): in a window, Play
# Online connects; headless, the client plays by itself. The server ends with the client; its output
# goes to game_server.log in the save folder (tools/run-client.sh, which also hands SIGINT and
# SIGTERM on to the client).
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

exec "$root/tools/run-client.sh" "$build/bramblia" "$build/bramblia_game_server" "$@"
