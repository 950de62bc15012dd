#!/bin/sh
# Builds the optimised run configuration and starts the game client with the given arguments.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_RUN_BUILD:-$root/build/run}

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRAMBLIA_TESTS=OFF -DBRAMBLIA_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

if [ ! -x "$build/bramblia" ]; then
    echo "The engine libraries are built; the game client program itself does not exist yet."
    exit 0
fi
exec "$build/bramblia" "$@"
