#!/bin/sh
# Builds the optimised run configuration and starts the game client with the given arguments: a real
# window where a display exists, otherwise a bounded headless run that saves its last frame as PNG
# and prints the file's path.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_RUN_BUILD:-$root/build/run}

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRAMBLIA_TESTS=OFF -DBRAMBLIA_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

exec "$build/bramblia" "$@"
