#!/bin/sh
# Builds the optimised run configuration and starts the game client with the given arguments: a real
# window where a display exists, otherwise a bounded headless run that saves its last frame as PNG
# and prints the file's path. Its exit status is the client's (`bramblia --help` lists the options).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_RUN_BUILD:-$root/build/run}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRAMBLIA_TESTS=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON
# The client and what it needs (its libraries and the game folder it writes), not the services library.
cmake --build "$build" -j "$jobs" --target bramblia

exec "$build/bramblia" "$@"
