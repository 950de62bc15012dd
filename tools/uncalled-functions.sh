#!/bin/sh
# Lists the functions of source/ that the game client never calls, and holds them to the reviewed
# list tools/uncalled-functions.txt: the check fails on an uncalled function the list lacks, and on a
# listed one that the client now calls or that is gone, so the list stays the tree's own.
#
# "Never called" is what the linker finds: a build of its own (g++ without optimisation, so that no
# call is inlined away, every function in a section of its own) leaves out of the program what nothing
# in it refers to, from main on. A function of the game library (source/, but for main.cpp) whose
# symbol is missing from `bramblia` is reached by no call, no function pointer and no table of the
# program; tests, fuzz targets and the bundled game server do not count. Virtual functions stay in
# through their classes' tables, called or not; templates and inline functions are left out (their
# copies are emitted where they are used).
#
# usage: tools/uncalled-functions.sh BUILD [--build-only]
#   BUILD         the folder of the check's build (configured and brought up to date here): the game
#                 library and the client only, with what they link, and no game folder beside it
#   --build-only  builds it and checks nothing
# The reviewed list holds one function a line: its name as printed below, " # ", the reason.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: tools/uncalled-functions.sh BUILD [--build-only]}
mode=${2:-check}
list="$root/tools/uncalled-functions.txt"
source="$root/source"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections" "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections" \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections \
    -DBRAMBLIA_SANITIZE=OFF -DBRAMBLIA_FUZZ=OFF -DBRAMBLIA_TESTS=OFF -DBRAMBLIA_BENCH=OFF -DBRAMBLIA_WERROR=ON \
    -DBRAMBLIA_GAME_FOLDER=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target bramblia
[ "$mode" = --build-only ] && exit 0

program="$build/bramblia"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
find "$build/source/CMakeFiles/bramblia_game.dir" -name '*.o' | sort > "$scratch/objects"

# The demangled names of strong functions, the long string type shortened. Lambdas, the standard
# library's templates the objects instantiate locally and compiler-made functions are not the game's.
functions() {
    awk '$2 == "T" || $2 == "t" { sub(/^[0-9a-f]+ [Tt] /, ""); print }' |
        sed -e 's/std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' \
            -e 's/\[abi:cxx11\]//g' |
        grep -vE '\$_[0-9]|\{lambda|operator\(\)|^__|^_GLOBAL__|^asan\.|^sancov\.|^std::|^[^(]* std::[^(]*\(|[*&] std::[a-z_]+<' |
        grep -vE '^[A-Za-z_:<>, *&]+ [A-Za-z0-9_:]+<' | sort -u
}

xargs nm --defined-only -C < "$scratch/objects" 2>/dev/null | functions > "$scratch/defined"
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
