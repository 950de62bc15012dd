#!/bin/sh
# The game client run on one data folder, its "save.dat" damaged between two runs (the first byte's
# bits flipped, cut short, emptied, another program's file in its place): the next run keeps the
# damaged file aside as save.dat.damaged, byte for byte and its owner's alone, says so on the terminal
# and in the log (naming the file and why) and to the player, gives back what the damage left whole (a
# flipped version word leaves every setting), and saves anew; the run after it finds nothing wrong and
# keeps no second copy.
# usage: damaged_save.sh <bramblia> <scratch folder>
set -eu
client=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/run"
folder="$scratch/data/Bramblia"

run() {
    status=0
    XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" "$client" --window=headless --frames=3 \
        > "$scratch/client.txt" 2>&1 || status=$?
    if [ "$status" != 0 ]; then
        cat "$scratch/client.txt"
        echo "the client ended with status $status"
        exit 1
    fi
}

run
cp "$folder/save.dat" "$scratch/returning.dat"
size=$(wc -c < "$scratch/returning.dat")

for damage in flipped cut empty other; do
    echo "== $damage"
    rm -f "$folder"/save.dat*
    case $damage in
    flipped)
        cp "$scratch/returning.dat" "$scratch/damaged.dat"
        printf '\003' | dd of="$scratch/damaged.dat" bs=1 seek=0 conv=notrunc 2> /dev/null
        why="not a version 1 file" ;;
    cut)
        head -c $((size / 2)) "$scratch/returning.dat" > "$scratch/damaged.dat"
        why="" ;;
    empty)
        : > "$scratch/damaged.dat"
        why="it is empty" ;;
    other)
        printf '[player]\nname=returning\n' > "$scratch/damaged.dat"
        why="not a version 1 file" ;;
    esac
    cp "$scratch/damaged.dat" "$folder/save.dat"

    run
    cat "$scratch/client.txt"
    grep -q "ERROR: $folder/save.dat cannot be read whole ($why" "$scratch/client.txt"
    grep -q "$folder/save.dat cannot be read whole ($why.*: it is kept as save.dat.damaged" "$folder/log.txt"
    grep -q "Message shown: .4Saved settings damaged" "$folder/log.txt"
    cmp "$folder/save.dat.damaged" "$scratch/damaged.dat"
    [ "$(stat -c %a "$folder/save.dat.damaged")" = 600 ]
    if [ "$damage" = flipped ] && ! cmp "$folder/save.dat" "$scratch/returning.dat"; then
        echo "a flipped version word lost settings"
        exit 1
    fi

    run
    if grep -q "cannot be read whole" "$folder/log.txt"; then
        echo "the saved file was damaged again"
        exit 1
    fi
    cmp "$folder/save.dat.damaged" "$scratch/damaged.dat"
    [ ! -e "$folder/save.dat.damaged.1" ]
done
echo "Every damaged save.dat kept aside, untouched, and told."
