#!/bin/sh
# Runs one libFuzzer target for a fixed number of inputs from a fixed seed, over its seed corpus (read first) and,
# where it has one, its dictionary: the same inputs in the same order on every machine, whatever its speed, so the
# verdict of a commit never depends on how fast or busy the machine was.
# usage: run_fuzzer.sh <target> <scratch-corpus-dir> <seed-dir> <runs> [<seed>]
#
# A dictionary beside the seeds (<seed-dir>.dict) gives the mutations the words of the target's format.
# What a run starts from is the same in every run:
# - the scratch corpus, where it keeps the inputs it found, and the per-user data folder its client saves to
#   (<scratch-corpus-dir>-data) are emptied first, and a whole-client target's program folder is always
#   <scratch-corpus-dir>-program: what an earlier run found or saved, or a folder's name, would change what it does;
# - the address space is laid out without randomisation where the system allows it: the values a comparison sees
#   guide the mutations, and some are addresses;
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
target=$1 scratch=$2 seeds=$3 runs=$4 seed=${5:-1}
rm -rf "$scratch" "$scratch-data" "$scratch-program"
mkdir -p "$scratch" "$scratch-data" "$seeds"
export XDG_DATA_HOME="$scratch-data" BRAMBLIA_FUZZ_PROGRAM_FOLDER="$scratch-program"
set -- -runs="$runs" -seed="$seed" -reload=0 -detect_leaks=0 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -entropic_feature_frequency_threshold=16
if [ -f "$seeds.dict" ]; then
    set -- "$@" -dict="$seeds.dict"
fi
if setarch "$(uname -m)" -R true 2>/dev/null; then
    exec setarch "$(uname -m)" -R "$target" "$@" "$scratch" "$seeds"
fi
exec "$target" "$@" "$scratch" "$seeds"
