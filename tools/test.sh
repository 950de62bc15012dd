#!/bin/sh
# Builds the test configuration (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer)
# and runs every test, fuzz target and benchmark smoke run through CTest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_TEST_BUILD:-$root/build/test}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DBRAMBLIA_SANITIZE=ON -DBRAMBLIA_FUZZ=ON -DBRAMBLIA_WERROR=ON \
    -DBRAMBLIA_FUZZ_SECONDS="${BRAMBLIA_FUZZ_SECONDS:-15}"
cmake --build "$build" -j "$jobs"

# The renderer kit's OpenGL tests load Mesa's drivers, whose dynamic thread-local storage the leak
# checker's tracking of __tls_get_addr misreads at exit (its tracer then crashes on a bogus range).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
