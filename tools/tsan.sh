#!/bin/sh
# Builds the multi-threaded code's tests with ThreadSanitizer and runs them: the services library's thread, task
# (jobs, scheduler), lock, notification, cache, cache-manager, reference-count (the lock-free SmartPtr), memory, HTTP
# engine, websocket and services tests, the event queue's and event client's tests, the software renderer's bands on
# worker threads, its frames drawn while the next is recorded and its worker pool, the headless ad kit's thread, and
# the ad channels' texture pipeline with the kit's callbacks on other threads (a program of its own, which links the
# ad-channel manager and not the game library). The test build uses AddressSanitizer,
# which cannot be combined with it, so these tests get a build folder of their own (the first argument; build/tsan
# by default), configured without the other sanitizers, benchmarks or fuzz targets.
# With --build-only as the second argument it builds them and runs nothing.
set -euf
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/tsan}
mode=${2:-run}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
# Each entry: a test binary, then the GoogleTest filter it runs under (* for all of it).
entries="client_sdk_threads_tests:*
client_sdk_tasks_tests:*
client_sdk_locks_tests:*
client_sdk_notifications_tests:*
client_sdk_cache_tests:*
client_sdk_cacheManager_tests:*
client_sdk_refcount_tests:*
client_sdk_memory_tests:*
client_sdk_http_tests:*
client_sdk_websocket_tests:*
client_sdk_services_tests:*
client_sdk_event_tests:EventQueueTest.*:EventClientTest.*
platform_render_tests:KitScene.TilesOnWorkerThreads*:KitScene.FramesDrawnWhileTheNextIsRecorded*:KitScene.WhatFollowsAFrameAtOnce*:KitScene.AKitLetGo*:KitFrameReuse.*:WorkerPool.*
platform_ads_tests:*
source_store_threads_tests:*"
targets=$(echo "$entries" | cut -d: -f1)

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
    -DBRAMBLIA_SANITIZE=OFF -DBRAMBLIA_FUZZ=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets
[ "$mode" = --build-only ] && exit 0

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for entry in $entries; do
    "$build/tests/${entry%%:*}" --gtest_filter="${entry#*:}"
done
