#!/bin/sh
# Runs one libFuzzer target for a bounded time over its seed corpus.
# usage: run_fuzzer.sh <target> <scratch-corpus-dir> <seed-dir> <seconds>
# A dictionary beside the seeds (<seed-dir>.dict) gives the mutations the words of the target's format.
# The entropic schedule keeps a feature among its rare ones until 16 inputs have reached it, not 255:
# every feature an input reaches is looked up among the rare ones while it is below that count, and
# the targets that build and draw a whole client reach tens of thousands of features an input, so
# with the default that look-up took half their time in their first thousands of inputs.
set -eu
target=$1 scratch=$2 seeds=$3 seconds=$4
mkdir -p "$scratch" "$seeds"
set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -entropic_feature_frequency_threshold=16
if [ -f "$seeds.dict" ]; then
    set -- "$@" -dict="$seeds.dict"
fi
exec "$target" "$@" "$scratch" "$seeds"
