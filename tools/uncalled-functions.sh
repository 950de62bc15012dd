#!/bin/sh
# Lists the functions of source/ that the game client never calls, and holds them to the reviewed
# list tools/uncalled-functions.txt: the check fails on an uncalled function the list lacks, and on a
# listed one that the client now calls or that is gone, so the list stays the tree's own.
#
# "Never called" is what the linker finds: the sanitized build puts every function in a section of its
# own and leaves out of a program what nothing in it refers to, from main on. A function of the game
# library (source/, but for main.cpp) whose symbol is missing from `bramblia` is reached by no call,
# no function pointer and no table of the program; tests, fuzz targets and the bundled game server do
# not count. Virtual functions stay in through their classes' tables, called or not; templates and
# inline functions are left out (their copies are emitted where they are used).
#
# usage: tools/uncalled-functions.sh PROGRAM LIST OBJECT...
#   PROGRAM  the linked client (the sanitized build's bramblia)
#   LIST     the reviewed list, one function a line: its name as printed below, " # ", the reason
#   OBJECT   the game library's object files
set -eu
program=$1 list=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
source="$root/source"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The demangled names of strong functions, the long string type shortened. Lambdas, the standard
# library's templates the objects instantiate locally and compiler-made functions are not the game's.
functions() {
    nm --defined-only -C "$@" 2>/dev/null |
        awk '$2 == "T" || $2 == "t" { sub(/^[0-9a-f]+ [Tt] /, ""); print }' |
        sed -e 's/std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' \
            -e 's/\[abi:cxx11\]//g' |
        grep -vE '\$_[0-9]|\{lambda|operator\(\)|^__|^_GLOBAL__|^asan\.|^sancov\.|^std::|^[^(]* std::[^(]*\(|[*&] std::[a-z_]+<' |
        grep -vE '^[A-Za-z_:<>, *&]+ [A-Za-z_:]+<' | sort -u
}

functions "$@" > "$scratch/defined"
nm --defined-only -C "$program" 2>/dev/null | awk '{ sub(/^[0-9a-f]+ [A-Za-z] /, ""); print }' |
    sed -e 's/std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' \
        -e 's/\[abi:cxx11\]//g' | sort -u > "$scratch/present"
comm -23 "$scratch/defined" "$scratch/present" > "$scratch/uncalled"
# The list without its comments, blank lines and reasons.
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/ # .*$//' "$list" | sort > "$scratch/listed"
if [ "$(sort -u "$scratch/listed" | wc -l)" -ne "$(wc -l < "$scratch/listed")" ]; then
    echo "$list names a function twice:"
    uniq -d "$scratch/listed"
    exit 1
fi

# Where an uncalled function is defined, for the message: the first source file with its definition.
where() {
    name=$(printf '%s\n' "$1" | sed -e 's/(anonymous namespace):://g' -e 's/^[^(]* \([A-Za-z_:~]*[<(]\)/\1/' \
        -e 's/[<(].*$//')
    grep -rlF --include='*.cpp' "$name" "$source" 2>/dev/null | head -n 1 | sed "s|^$root/||"
}

status=0
comm -23 "$scratch/uncalled" "$scratch/listed" > "$scratch/new"
if [ -s "$scratch/new" ]; then
    echo "The client never calls these functions of source/, which $list does not explain:"
    while IFS= read -r name; do
        echo "  $name  ($(where "$name"))"
    done < "$scratch/new"
    echo "Wire each into the caller that should call it, or add its line to the list with the reason."
    status=1
fi
comm -13 "$scratch/uncalled" "$scratch/listed" > "$scratch/stale"
if [ -s "$scratch/stale" ]; then
    echo "$list names functions the client now calls, or that are gone; take their lines out:"
    sed 's/^/  /' "$scratch/stale"
    status=1
fi
[ "$status" -ne 0 ] || echo "$(wc -l < "$scratch/uncalled") uncalled functions of source/, each explained in $list"
exit "$status"
