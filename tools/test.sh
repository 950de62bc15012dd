#!/bin/sh
# Builds the test configuration (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer with its coverage
# counters in the files where outside bytes are interpreted, fuzz/coverage-allowlist.txt) and runs every test and fuzz
# target through CTest; then builds the unit tests once more, optimised by g++ without sanitizers or fuzz targets, and
# runs them too, each binary whole in one process in an order shuffled by a seed derived from the commit, so that
# code only one compiler gets right shows and so does what a test leaves behind for a later suite, with a smoke run of
# each benchmark program, which measures optimised code and whose runs the sanitizers' checks took four times as
# long. The thread tests get a ThreadSanitizer build of their own (tools/tsan.sh), and the check of the functions the
# client never calls a plain build of the client of its own (tools/uncalled-functions.sh), which CTest entries of the
# first run run. Warnings are errors in every build. Prints the minutes each step took at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_TEST_BUILD:-$root/build/test}
gcc_build=${BRAMBLIA_TEST_GCC_BUILD:-$root/build/test-gcc}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
# A computing test takes two of CTest's slots and a waiting one a single slot (cmake/Testing.cmake): one waiting
# test more than the cores can run beside the computing tests.
test_slots=$((2 * jobs + 1))
times=""

# timed LABEL COMMAND...: runs the command and notes its minutes for the summary.
timed() {
    label=$1
    shift
    begin=$(date +%s)
    code=0
    "$@" || code=$?
    times="$times$(awk -v label="$label" -v s=$(($(date +%s) - begin)) 'BEGIN { printf "  %-28s %5.1f min", label, s / 60 }')
"
    return $code
}

# The settings the command takes from the caller's environment, named on its first line; the other variables the
# tests, the programs under test or GoogleTest and RapidCheck would read from it are cleared, so that the caller's
# shell changes no verdict unseen.
caller_settings="BRAMBLIA_WALK_SEED BRAMBLIA_WALK_FACTOR BRAMBLIA_COMMIT_DEPTH GTEST_RANDOM_SEED BRAMBLIA_TEST_BUILD
  BRAMBLIA_TEST_GCC_BUILD CMAKE_BUILD_PARALLEL_LEVEL BRAMBLIA_UPDATE_REFERENCES"
named=""
for name in $caller_settings; do
    if eval "[ -n \"\${$name+set}\" ]"; then
        eval "value=\$$name"
        named="$named $name=$value"
    else
        named="$named $name unset"
    fi
done
echo "tools/test.sh takes from the caller's environment:$named"
for name in $(env | sed -n 's/^\(GTEST_[A-Z_]*\)=.*/\1/p'); do
    [ "$name" = GTEST_RANDOM_SEED ] || unset "$name"
done
unset RC_PARAMS BRAMBLIA_WINDOW BRAMBLIA_RENDERER BRAMBLIA_SHA_VARIANT OPENSSL_ia32cap CORSERVICES_EXAMPLE_HOST \
    DISPLAY WAYLAND_DISPLAY LSAN_OPTIONS

"$root/tools/install-deps.sh"

# The seeded random walks of the state owners' inputs (tests/support/ModelWalks.h) and the order of the optimised
# build's whole binaries draw from seeds derived from the checkout, and the sanitized build takes a share of the
# exhaustive tables' rows and of some walk tests' walks that turns with it (tests/support/SanitizedTurn.h), so a run
# of a commit can be repeated and each commit walks, orders and shares anew: a shallow clone and a tree without history
# too (tools/checkout-turn.sh). GoogleTest takes an order's seed from 1 to 99999.
eval "$("$root/tools/checkout-turn.sh" "$root")"
BRAMBLIA_WALK_SEED=${BRAMBLIA_WALK_SEED:-$turn_number}
export BRAMBLIA_WALK_SEED
order_seed=${GTEST_RANDOM_SEED:-$((turn_number % 99999 + 1))}
BRAMBLIA_COMMIT_DEPTH=${BRAMBLIA_COMMIT_DEPTH:-$turn_depth}
export BRAMBLIA_COMMIT_DEPTH
echo "Seeds and turn from $turn_source. Walks' seed: BRAMBLIA_WALK_SEED=$BRAMBLIA_WALK_SEED; the sanitized share's" \
     "turn: BRAMBLIA_COMMIT_DEPTH=$BRAMBLIA_COMMIT_DEPTH; the whole binaries' order: GTEST_RANDOM_SEED=$order_seed"

# The builds take about 8.5 GB; a link that runs out of room dies of a bus error, which names no cause.
mkdir -p "$(dirname "$build")"
free_gb=$(df -Pk "$(dirname "$build")" | awk 'NR == 2 { print int($4 / 1048576) }')
if [ "$free_gb" -lt 9 ]; then
    echo "tools/test.sh: only $free_gb GB free where the builds go; they need about 8.5 GB" >&2
fi

configure_clang() {
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
        -DBRAMBLIA_SANITIZE=ON -DBRAMBLIA_FUZZ=ON -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON
    cmake --build "$build"
}
# The g++ build lowers Release to -O1 for its compile time, but for the code the run and benchmark commands' Release
# builds share with the tests (the fixture libraries, the benchmark programs, the bundled server), which keeps
# Release's own optimisation: a warning g++ reports only there stops this build as it would stop those
# (cmake/CompilerOptions.cmake).
configure_gcc() {
    cmake -S "$root" -B "$gcc_build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
        -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
        -DBRAMBLIA_SANITIZE=OFF -DBRAMBLIA_FUZZ=OFF -DBRAMBLIA_BENCH=ON -DBRAMBLIA_WERROR=ON \
        -DBRAMBLIA_FIXTURES_AT_RELEASE_OPTIMISATION=ON
    cmake --build "$gcc_build"
}
timed "build: clang test" configure_clang
timed "build: g++ optimised" configure_gcc
timed "build: ThreadSanitizer" "$root/tools/tsan.sh" "$build/tsan" --build-only
timed "build: uncalled functions" "$root/tools/uncalled-functions.sh" "$build/uncalled" --build-only

run_clang_tests() (
    # The renderer kit's OpenGL tests load Mesa's drivers, whose dynamic thread-local storage the leak
    # checker's tracking of __tls_get_addr misreads at exit (its tracer then crashes on a bogus range).
    # Each allocation and release keeps the ten innermost frames of its stack for a report, not thirty: unwinding
    # and storing them took a fifth of the time of the tests that build interfaces by the thousand, and ten still
    # name the caller past the containers' own frames.
    # The services tests' binaries also keep the frames of returned functions poisoned (their test main's default
    # options, tests/support/client-sdk/TestMain.cpp).
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0:malloc_context_size=10
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd "$build"
    ctest --output-on-failure -j "$test_slots" "$@"
)
# Each unit test binary whole, in one process and shuffled, rather than one process a suite: a test that changes
# what outlives it in its process (a global, a singleton, a file of the working folder) and a suite that reads it
# meet there, whenever the order puts the one first. Each commit draws another order; the printed seed repeats one
# (GTEST_RANDOM_SEED=N tools/test.sh, or a binary run with --gtest_shuffle --gtest_random_seed=N). A run given
# arguments, which may pick suites, runs the suites' entries instead.
run_gcc_tests() (
    cd "$gcc_build"
    if [ $# -eq 0 ]; then
        echo "Unit test binaries, each whole in the order of seed $order_seed, and benchmark smoke runs of the" \
             "optimised g++ build:"
        GTEST_RANDOM_SEED=$order_seed ctest --output-on-failure -j "$test_slots" -L "^(whole|bench)$"
    else
        echo "Unit tests and benchmark smoke runs of the optimised g++ build:"
        ctest --output-on-failure -j "$test_slots" -L "^(unit|bench)$" "$@"
    fi
)

# Both runs go ahead whatever the first gives; the command fails when either failed.
status=0
timed "tests: clang test build" run_clang_tests "$@" || status=1
timed "tests: g++ optimised build" run_gcc_tests "$@" || status=1
echo "Minutes per step:"
printf '%s' "$times"
exit $status
