#!/bin/sh
# The fuzz runner explores the same inputs wherever the clone lives and whatever the caller's environment: one
# target run in two clones of different depths (the runner, the target and its seeds copied into each), each
# started from its own folder with an environment of its own, reaches the same coverage and the same features.
# usage: run_fuzzer_any_folder.sh <run_fuzzer.sh> <target> <seed-dir> <runs> <scratch folder>
set -eu
runner=$1 target=$2 seeds=$3 runs=$4 scratch=$5
name=$(basename "$target")
rm -rf "$scratch"
counts=""
for clone in "$scratch/clone" "$scratch/folders/of/a/developer/who/keeps/the/clone/much/deeper/clone"; do
    mkdir -p "$clone/fuzz/corpus" "$clone/build/fuzz"
    cp "$runner" "$clone/fuzz/run_fuzzer.sh"
    cp -R "$seeds" "$clone/fuzz/corpus/$name"
    if [ -f "$seeds.dict" ]; then
        cp "$seeds.dict" "$clone/fuzz/corpus/$name.dict"
    fi
    cp "$target" "$clone/build/fuzz/$name"
    (cd "$clone" && env "BRAMBLIA_CLONE=$clone" \
        fuzz/run_fuzzer.sh "build/fuzz/$name" "build/fuzz/found/$name" "fuzz/corpus/$name" "$runs") >"$clone.log" 2>&1
    reached=$(sed -n 's/.*DONE .*\(cov: [0-9]* ft: [0-9]*\).*/\1/p' "$clone.log")
    if [ -z "$reached" ]; then
        cat "$clone.log"
        echo "the run in $clone did not finish"
        exit 1
    fi
    echo "$clone: $reached"
    counts="$counts$reached
"
done
if [ "$(printf '%s' "$counts" | sort -u | wc -l)" != 1 ]; then
    echo "the two clones explored different inputs"
    exit 1
fi
