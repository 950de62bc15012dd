#!/bin/sh
# The fuzz runner explores the same inputs wherever the clone lives and whatever the caller's environment: each
# target, run for the number of inputs its entry runs, in clones at three depths and, in each, under two names of
# its run folder (the runner, the target and its seeds copied into each clone), each started from its own folder
# with an environment of its own, reaches the same coverage and the same features, and ends the same way.
# usage: run_fuzzer_any_folder.sh <run_fuzzer.sh> <corpus folder> <scratch folder> <target> <runs> [<target> <runs>]...
#
# A path's length reaches what a run explores through the heap: the size of the block its text takes moves the later
# blocks of its size class, and the targets' comparisons of pointers hand their addresses to the mutations. So
# whether two lengths explore apart depends on their size classes, and with clones placed by the build folder's path
# the verdict would depend on where that lies: the clones' paths have fixed lengths instead, in three size classes,
# and the run folders' two names have one length and differ in their letters, which reach a run through the
# targets' comparisons of texts. Whether a path that reaches the heap moves a run within its inputs depends on where
# the moved blocks fall, which the rest of the code moves too: at fewer inputs than an entry runs, or over two
# lengths alone, a client that made its folders absolute with the working folder passed.
set -eu
runner=$1 corpus=$2
mkdir -p "$3"
scratch=$(cd "$3" && pwd -P)
shift 3
clone_lengths="232 436 860"
# One length, other letters: the working folder of a run is <clone>/build/fuzz/<name>/<target>.
run_folder_names="found again"

# clone_folder LENGTH: a folder below the scratch folder whose absolute path is LENGTH characters long, in folders
# of at most 60 characters.
clone_folder() {
    path=$scratch
    left=$(($1 - ${#scratch}))
    if [ "$left" -lt 2 ]; then
        echo "the scratch folder $scratch is too deep for a clone folder of $1 characters" >&2
        exit 1
    fi
    while [ "$left" -gt 61 ]; do
        name=60
        [ $((left - 61)) -ge 2 ] || name=58
        path=$path/$(printf "%${name}s" "" | tr ' ' d)
        left=$((left - 1 - name))
    done
    echo "$path/$(printf "%$((left - 1))s" "" | tr ' ' c)"
}
clones=""
for length in $clone_lengths; do
    clones="$clones $(clone_folder "$length")"
done
rm -rf "${scratch:?}"/*
status=0
while [ $# -ge 2 ]; do
    target=$1 runs=$2
    shift 2
    name=$(basename "$target")
    seeds=$corpus/$name
    counts=""
    for clone in $clones; do
        mkdir -p "$clone/fuzz/corpus" "$clone/build/fuzz"
        cp "$runner" "$clone/fuzz/run_fuzzer.sh"
        cp -R "$seeds" "$clone/fuzz/corpus/$name"
        if [ -f "$seeds.dict" ]; then
            cp "$seeds.dict" "$clone/fuzz/corpus/$name.dict"
        fi
        cp "$target" "$clone/build/fuzz/$name"
        for folder in $run_folder_names; do
            log=$clone/$name.$folder.log
            code=0
            (cd "$clone" && env "BRAMBLIA_CLONE=$clone" \
                fuzz/run_fuzzer.sh "build/fuzz/$name" "build/fuzz/$folder/$name" "fuzz/corpus/$name" "$runs") \
                >"$log" 2>&1 || code=$?
            reached=$(sed -n 's/.*DONE .*\(cov: [0-9]* ft: [0-9]*\).*/\1/p' "$log")
            if [ -z "$reached" ]; then
                cat "$log"
                echo "$name: the run in $clone/build/fuzz/$folder did not finish"
                exit 1
            fi
            echo "$name, $runs inputs, in the clone at a path of ${#clone} characters, run folder" \
                 "build/fuzz/$folder: $reached, exit status $code"
            counts="$counts$reached $code
"
        done
    done
    if [ "$(printf '%s' "$counts" | sort -u | wc -l)" != 1 ]; then
        echo "$name: the clones explored different inputs"
        status=1
    fi
done
exit $status
