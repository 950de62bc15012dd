#!/bin/sh
# Runs one libFuzzer target for a fixed number of inputs from a fixed seed, over its seed corpus (read first) and,
# where it has one, its dictionary: the same inputs in the same order on every machine, whatever its speed and
# wherever the clone lives, so the verdict of a commit never depends on how fast or busy the machine was, nor on
# the path of the developer's clone against CI's.
# usage: run_fuzzer.sh <target> <run-folder> <seed-dir> <runs> [<seed>]
#
# A dictionary beside the seeds (<seed-dir>.dict) gives the mutations the words of the target's format.
# What a run starts from is the same in every run:
# - the run folder is emptied first and the target runs inside it, with relative paths only: the scratch corpus
#   where it keeps the inputs it found (corpus/), a whole-client target's program folder (program/), and links to
#   the target, its seeds and its dictionary; a client that saves finds no per-user folder named and saves in the
#   run folder. What an earlier run found or saved would change what it does, and so would a path's length: the
#   block a path's text takes moves the later blocks of its size class, the targets' comparisons see their
#   addresses, and the values a comparison sees guide the mutations;
# - the environment is a fixed one, not the caller's (its sanitizer options are tools/test.sh's), and the address
#   space is laid out without randomisation where the system allows it: some of the values a comparison sees are
#   addresses, and the environment and the program's name lie at the top of the stack;
# - the corpus is never read again while the run goes (-reload=0), which would otherwise happen on a timer;
# - an input whose run ends with more allocations than frees is not run again for a leak check there and then
#   (-detect_leaks=0), since whether another thread allocated meanwhile decides it: a leak is still reported, and
#   fails the run, when the target ends.
# The entropic schedule keeps a feature among its rare ones until 16 inputs have reached it, not 255:
# every feature an input reaches is looked up among the rare ones while it is below that count, and
# the targets that build and draw a whole client reach tens of thousands of features an input, so
# with the default that look-up took half their time in their first thousands of inputs.
# The time-out of one input is a hundred times the slowest input's time on a busy machine.
set -eu
absolute() { (cd "$(dirname "$1")" && printf '%s/%s\n' "$(pwd)" "$(basename "$1")"); }
target=$(absolute "$1") run=$2 seeds=$(absolute "$3") runs=$4 seed=${5:-1}
mkdir -p "$seeds"
rm -rf "$run"
mkdir -p "$run/corpus"
cd "$run"
ln -s "$target" fuzzer
ln -s "$seeds" seeds
set -- -runs="$runs" -seed="$seed" -reload=0 -detect_leaks=0 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -entropic_feature_frequency_threshold=16
if [ -f "$seeds.dict" ]; then
    ln -s "$seeds.dict" seeds.dict
    set -- "$@" -dict=seeds.dict
fi
set -- env -i PATH=/usr/bin:/bin LANG=C.UTF-8 TZ=UTC BRAMBLIA_FUZZ_PROGRAM_FOLDER=program \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0:malloc_context_size=10 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./fuzzer "$@" corpus seeds
if setarch "$(uname -m)" -R true 2>/dev/null; then
    exec setarch "$(uname -m)" -R "$@"
fi
exec "$@"
