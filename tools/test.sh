#!/bin/sh
# Builds the test configuration (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer)
# and runs every test, fuzz target and benchmark smoke run through CTest; then builds the unit tests
# once more, optimised by g++ without sanitizers, fuzz targets or benchmarks, and runs them too, so
# that code only one compiler gets right shows. Warnings are errors in both builds.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_TEST_BUILD:-$root/build/test}
gcc_build=${BRAMBLIA_TEST_GCC_BUILD:-$root/build/test-gcc}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

"$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DBRAMBLIA_SANITIZE=ON -DBRAMBLIA_FUZZ=ON -DBRAMBLIA_WERROR=ON \
    -DBRAMBLIA_FUZZ_SECONDS="${BRAMBLIA_FUZZ_SECONDS:-8}"
cmake --build "$build" -j "$jobs"

cmake -S "$root" -B "$gcc_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DBRAMBLIA_SANITIZE=OFF -DBRAMBLIA_FUZZ=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON
cmake --build "$gcc_build" -j "$jobs"

# Both runs go ahead whatever the first gives; the command fails when either failed.
status=0
(
    # The renderer kit's OpenGL tests load Mesa's drivers, whose dynamic thread-local storage the leak
    # checker's tracking of __tls_get_addr misreads at exit (its tracer then crashes on a bogus range).
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd "$build"
    ctest --output-on-failure -j "$jobs" "$@"
) || status=1
(
    cd "$gcc_build"
    echo "Unit tests of the optimised g++ build:"
    ctest --output-on-failure -j "$jobs" -L unit "$@"
) || status=1
exit $status
