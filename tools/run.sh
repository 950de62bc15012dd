#!/bin/sh
# Builds the optimised run configuration and starts the game client with the given arguments.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_RUN_BUILD:-$root/build/run}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRAMBLIA_TESTS=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON
cmake --build "$build" -j "$jobs"

if [ ! -x "$build/bramblia" ]; then
    echo "The engine libraries are built; the game client program itself does not exist yet."
    exit 0
fi
exec "$build/bramblia" "$@"
