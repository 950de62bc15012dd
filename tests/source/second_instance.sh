#!/bin/sh
# Starts the game client while another copy holds the user's single-instance lock, and again while a
# copy under another runtime folder holds the lock of the same save folder: each time the second copy
# must end at once with a failure status, claim no saved frame and leave the running copy's files
# ("log.txt", "save.dat", its last frame) as they were.
# usage: second_instance.sh <bramblia> <scratch folder>
set -eu
client=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/data/Bramblia" "$scratch/run" "$scratch/before"
files="log.txt save.dat last_frame.png"
printf 'a line of the running copy\r\n' > "$scratch/data/Bramblia/log.txt"
printf 'the running copy settings' > "$scratch/data/Bramblia/save.dat"
printf 'the running copy frame' > "$scratch/data/Bramblia/last_frame.png"
for file in $files; do
    cp "$scratch/data/Bramblia/$file" "$scratch/before/$file"
done

# This script plays the running copy: it holds the lock the client takes, on descriptor 9, which the
# client does not inherit; then, under another runtime folder, the save folder's lock, on descriptor 8.
second_copy() {
    status=0
    XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$1" "$client" --window=headless --frames=1 \
        > "$scratch/client.txt" 2>&1 8>&- 9>&- || status=$?
    cat "$scratch/client.txt"
    if [ "$status" -eq 0 ]; then
        echo "The second copy ended with status 0."
        exit 1
    fi
    if grep -q "Last frame:" "$scratch/client.txt"; then
        echo "The second copy named a last frame it did not save."
        exit 1
    fi
    for file in $files; do
        if ! cmp -s "$scratch/data/Bramblia/$file" "$scratch/before/$file"; then
            echo "The second copy changed the running copy's $file."
            exit 1
        fi
    done
}

exec 9> "$scratch/run/Bramblia.lock"
flock -n 9
second_copy "$scratch/run"
exec 9>&-

mkdir -p "$scratch/other-run"
exec 8> "$scratch/data/Bramblia/save.dat.lock"
flock -n 8
second_copy "$scratch/other-run"
echo "Refused each time with a failure status; the running copy's files untouched."
