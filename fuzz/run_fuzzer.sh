#!/bin/sh
# Runs one libFuzzer target for a bounded time over its seed corpus.
# usage: run_fuzzer.sh <target> <scratch-corpus-dir> <seed-dir> <seconds>
set -eu
target=$1 scratch=$2 seeds=$3 seconds=$4
mkdir -p "$scratch" "$seeds"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$scratch" "$seeds"
