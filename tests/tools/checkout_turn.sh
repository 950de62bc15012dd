#!/bin/bash
# The test command's seeds and the sanitized share's turn change with every commit in every form of checkout
# (tools/checkout-turn.sh): a full clone, whose turn moves on by one a commit, a shallow clone and a tree exported
# without history, whose turns come from the commit's id and the tree's hash; each says which in its line. The exported
# trees lie inside the build folder, itself inside a work tree: their own files decide, not the repository around them.
# usage: checkout_turn.sh <checkout-turn.sh> <scratch folder>
set -eu
script=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

# A repository of two commits, one after the other.
repo=$scratch/repo
git init --quiet "$repo"
for commit in first second; do
    echo "$commit" > "$repo/file.txt"
    git -C "$repo" add file.txt
    git -C "$repo" -c user.name=test -c user.email=test@example.invalid commit --quiet -m "$commit"
    git -C "$repo" tag "$commit"
done

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# turn FOLDER: the script's assignments for the checkout in FOLDER, evaluated into turn_number, turn_depth and
# turn_source.
turn() {
    local printed
    printed=$("$script" "$1") || { fail "checkout-turn.sh failed in $1"; return; }
    eval "$printed"
}

# check FORM SOURCE_WORD FIRST_FOLDER SECOND_FOLDER [CONSECUTIVE]: the two commits' checkouts of one form differ in
# number and depth, the line names the form, and with CONSECUTIVE the second's depth is the first's plus one.
check() {
    local form=$1 word=$2 first=$3 second=$4 consecutive=${5:-}
    turn "$first"
    local number1=$turn_number depth1=$turn_depth source1=$turn_source
    turn "$second"
    echo "$form: $source1 / $turn_source"
    [ "$number1" != "$turn_number" ] || fail "$form: both commits give the seeds' number $number1"
    [ "$depth1" != "$turn_depth" ] || fail "$form: both commits take the share's turn $depth1"
    case "$source1" in *"$word"*) ;; *) fail "$form: the line \"$source1\" does not say \"$word\"" ;; esac
    if [ -n "$consecutive" ] && [ "$turn_depth" != $((depth1 + 1)) ]; then
        fail "$form: the second commit's turn $turn_depth does not follow the first's $depth1"
    fi
}

for commit in first second; do
    git clone --quiet "file://$repo" "$scratch/full-$commit"
    git -C "$scratch/full-$commit" checkout --quiet "$commit"
    git clone --quiet --depth 1 --branch "$commit" "file://$repo" "$scratch/shallow-$commit" 2>/dev/null
    mkdir "$scratch/exported-$commit"
    git -C "$repo" archive "$commit" | tar -x -C "$scratch/exported-$commit"
done
check "a full clone" "depth" "$scratch/full-first" "$scratch/full-second" consecutive
check "a shallow clone" "shallow clone" "$scratch/shallow-first" "$scratch/shallow-second"
check "an exported tree" "without history" "$scratch/exported-first" "$scratch/exported-second"
[ "$failures" -eq 0 ] || exit 1
echo "Every form of checkout turns with its commit"
