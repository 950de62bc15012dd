#!/bin/sh
# Explores with the fuzz targets for longer than the test command does, from random seeds: builds the exploring
# fuzz configuration (clang, the game, the engine and the platform at -O2, no AddressSanitizer, coverage counters
# only in the files where outside bytes are interpreted: fuzz/coverage-allowlist.txt) in build/fuzz/, runs each
# target for SECONDS (default 60) over what earlier explorations found (build/fuzz/found/<target>/, kept) and its
# seed corpus, then replays what it found through the sanitized test build's copy of the target (build/test/, when
# tools/test.sh has built it), which catches what only AddressSanitizer sees. An input that crashes is kept in
# build/fuzz/crashes/<target>/; it goes into fuzz/corpus/<target>/ with its fix, so the test command replays it.
#
# usage: tools/fuzz.sh [SECONDS [TARGET...]]   (every target without TARGET)
# Prints each target's inputs per second and what it found; exits 1 when an input crashed a target.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${BRAMBLIA_FUZZ_BUILD:-$root/build/fuzz}
sanitized=${BRAMBLIA_TEST_BUILD:-$root/build/test}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -gline-tables-only" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -gline-tables-only" \
    -DBRAMBLIA_SANITIZE=OFF -DBRAMBLIA_FUZZ=ON -DBRAMBLIA_TESTS=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON \
    -DBRAMBLIA_GAME_FOLDER=OFF >/dev/null
targets=${*:-$(find "$root/fuzz" -mindepth 2 -maxdepth 2 -name '*Fuzz.cpp' -exec basename {} .cpp \; | sort)}
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets

status=0
for target in $targets; do
    found=$build/found/$target
    crashes=$build/crashes/$target
    seeds=$root/fuzz/corpus/$target
    mkdir -p "$found" "$crashes" "$build/found/$target-data"
    set -- -max_total_time="$seconds" -seed=0 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -entropic_feature_frequency_threshold=16 -artifact_prefix="$crashes/"
    [ -f "$seeds.dict" ] && set -- "$@" -dict="$seeds.dict"
    log=$build/$target.log
    code=0
    XDG_DATA_HOME=$build/found/$target-data "$build/fuzz/$target" "$@" "$found" "$seeds" >"$log" 2>&1 || code=$?
    rate=$(awk '/stat::average_exec_per_sec/ { print $2 }' "$log")
    echo "$target: ${rate:-?} inputs a second, $(ls "$found" | wc -l) inputs found so far (log: $log)"
    if [ "$code" -ne 0 ]; then
        echo "$target: an input crashed it; kept in $crashes/"
        status=1
        continue
    fi
    if [ -x "$sanitized/fuzz/$target" ] && [ -n "$(ls "$found")" ]; then
        if ! XDG_DATA_HOME=$build/found/$target-data ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
            "$sanitized/fuzz/$target" -runs=0 -artifact_prefix="$crashes/" "$found" >"$log.sanitized" 2>&1; then
            echo "$target: the sanitized build fails on an input found; kept in $crashes/ (log: $log.sanitized)"
            status=1
        fi
    fi
done
exit $status
