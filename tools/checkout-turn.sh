#!/bin/sh
# What turns the test command's seeds and the sanitized build's shares for the checkout at ROOT (this one by default),
# printed as three shell assignments for tools/test.sh to evaluate:
#   turn_number  a number every commit changes, which the walks' seed and the whole binaries' order derive from: the
#                commit id's first 12 hexadecimal digits, or, in a tree without history (an exported tree, no .git),
#                the first 12 of the hash of its files' names and contents (the build folder left out)
#   turn_depth   what turns the sanitized build's share (BRAMBLIA_COMMIT_DEPTH, tests/support/SanitizedTurn.h): the
#                commit's depth in its first-parent history, so that consecutive commits take consecutive places; a
#                shallow clone does not know that depth (it counts only the commits it fetched), and a tree without
#                history has none, so there it is turn_number, which still changes with every commit, the places of
#                consecutive commits falling at random rather than in turn
#   turn_source  one line saying which of these the two come from
# usage: checkout-turn.sh [ROOT]
set -eu
root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)

# 12 hexadecimal digits as a decimal number.
number_of() {
    printf '%d' "0x$1"
}

# Only a repository whose work tree is ROOT itself tells ROOT's commit: an exported tree may lie inside another one.
toplevel=$(git -C "$root" rev-parse --show-toplevel 2>/dev/null || true)
commit=""
if [ -n "$toplevel" ] && [ "$(cd "$toplevel" && pwd -P)" = "$root" ]; then
    commit=$(git -C "$root" rev-parse --short=12 --verify HEAD 2>/dev/null || true)
fi

if [ -z "$commit" ]; then
    hash=$(cd "$root" && find . -path ./build -prune -o -path ./.git -prune -o -type f -print0 | LC_ALL=C sort -z |
        xargs -0 sha256sum | sha256sum | cut -c1-12)
    number=$(number_of "$hash")
    depth=$number
    source="a tree without history: the hash of its files, $hash (it has no depth: the places of its share fall at random)"
elif [ "$(git -C "$root" rev-parse --is-shallow-repository)" = true ]; then
    number=$(number_of "$commit")
    depth=$number
    source="a shallow clone at commit $commit: the commit's id (a shallow clone does not know its depth: the places of its share fall at random)"
else
    number=$(number_of "$commit")
    depth=$(git -C "$root" rev-list --first-parent --count HEAD)
    source="commit $commit, at depth $depth of its first-parent history"
fi
echo "turn_number=$number"
echo "turn_depth=$depth"
# Quoted for the shell: each quote the line holds ends the quoting, is escaped and starts it again.
echo "turn_source='$(printf '%s' "$source" | sed "s/'/'\\\\''/g")'"
