#!/bin/sh
# The fuzz runner explores the same inputs wherever the clone lives and whatever the caller's environment: each
# target run in two clones of different depths (the runner, the target and its seeds copied into each), each started
# from its own folder with an environment of its own, reaches the same coverage and the same features, and ends the
# same way.
# usage: run_fuzzer_any_folder.sh <run_fuzzer.sh> <corpus folder> <scratch folder> <target> <runs> [<target> <runs>]...
#
# A path's length reaches what a run explores through the heap: the sizes of the blocks its text takes decide which
# addresses every later allocation gets, and the targets' comparisons of pointers hand those addresses to the
# mutations. The allocator's size classes grow to steps of 128 bytes within the first kilobyte, so the deeper clone
# lies more than 300 characters deeper: any path that takes its clone's name lands in another size class there,
# wherever the build folder lies. The runs must be long enough for an address to reach a mutation and the
# mutation a new feature: a few hundred inputs in the targets that compare pointers.
set -eu
runner=$1 corpus=$2 scratch=$3
shift 3
deeper=$scratch/$(printf 'folders-of-a-developer-who-keeps-the-clone-much-deeper/%.0s' 1 2 3 4 5 6)clone
rm -rf "$scratch"
status=0
while [ $# -ge 2 ]; do
    target=$1 runs=$2
    shift 2
    name=$(basename "$target")
    seeds=$corpus/$name
    counts=""
    for clone in "$scratch/clone" "$deeper"; do
        mkdir -p "$clone/fuzz/corpus" "$clone/build/fuzz"
        cp "$runner" "$clone/fuzz/run_fuzzer.sh"
        cp -R "$seeds" "$clone/fuzz/corpus/$name"
        if [ -f "$seeds.dict" ]; then
            cp "$seeds.dict" "$clone/fuzz/corpus/$name.dict"
        fi
        cp "$target" "$clone/build/fuzz/$name"
        log=$clone/$name.log
        code=0
        (cd "$clone" && env "BRAMBLIA_CLONE=$clone" \
            fuzz/run_fuzzer.sh "build/fuzz/$name" "build/fuzz/found/$name" "fuzz/corpus/$name" "$runs") >"$log" 2>&1 ||
            code=$?
        reached=$(sed -n 's/.*DONE .*\(cov: [0-9]* ft: [0-9]*\).*/\1/p' "$log")
        if [ -z "$reached" ]; then
            cat "$log"
            echo "$name: the run in $clone did not finish"
            exit 1
        fi
        echo "$name in $clone: $reached, exit status $code"
        counts="$counts$reached $code
"
    done
    if [ "$(printf '%s' "$counts" | sort -u | wc -l)" != 1 ]; then
        echo "$name: the two clones explored different inputs"
        status=1
    fi
done
exit $status
