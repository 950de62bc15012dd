#!/bin/sh
# Holds every file of the game, the engine and the platform that turns text into a number with the
# libraries' own readers (std::from_chars, strtol and its kin, atoi and its kin, stoi and its kin,
# sscanf) to the rule the number sweeps' readers are found by (engine/util/OutsideNumberReads.h): the
# file notes its reads, so that a sweep hears its reader and fails on one without a row, or it is
# listed in tools/number-readers.txt with why the texts it reads are no numbers from outside. A file
# that reads so unnoted and unlisted fails the check, and so does a listed one that notes its reads
# now or reads no number so any more, so the list stays the tree's own.
#
# usage: tools/number-readers.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
list="$root/tools/number-readers.txt"
cd "$root"
pattern='(^|[^A-Za-z0-9_])(from_chars|strto(l|ll|ul|ull|f|d|ld|imax|umax)|atoi|atol|atoll|atof|stoi|stol|stoll|stoul|stoull|stof|stod|stold|sscanf)[[:space:]]*\('
noting='NoteOutsideNumberRead|NoteLinePieceRead'
readers=$(grep -rlE "$pattern" source engine platform --include='*.cpp' --include='*.h' | sort)
listed=$(sed -e '/^#/d' -e '/^$/d' -e 's/ # .*//' "$list" | sort)
status=0
for file in $readers; do
    if grep -qE "$noting" "$file" || printf '%s\n' "$listed" | grep -qxF "$file"; then
        continue
    fi
    echo "$file reads numbers from text without noting them (engine/util/OutsideNumberReads.h)" \
         "and is not in tools/number-readers.txt"
    status=1
done
for file in $listed; do
    if ! printf '%s\n' "$readers" | grep -qxF "$file"; then
        echo "$file is in tools/number-readers.txt but reads no number with the libraries' readers"
        status=1
    elif grep -qE "$noting" "$file"; then
        echo "$file is in tools/number-readers.txt but notes its reads: its line goes"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "number readers: every file that reads numbers from text notes its reads or is listed"
exit "$status"
