#!/bin/sh
# Starts the game client while another copy holds the user's single-instance lock: the second copy
# must end at once with a failure status and leave the running copy's "log.txt" as it was.
# usage: second_instance.sh <bramblia> <scratch folder>
set -eu
client=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/data/Bramblia" "$scratch/run"
log="$scratch/data/Bramblia/log.txt"
printf 'a line of the running copy\r\n' > "$log"
cp "$log" "$scratch/log-before.txt"

# This script plays the running copy: it holds the lock the client takes, on descriptor 9, which the
# client does not inherit.
exec 9> "$scratch/run/Bramblia.lock"
flock -n 9

status=0
XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" "$client" --window=headless --frames=1 \
    > "$scratch/client.txt" 2>&1 9>&- || status=$?
cat "$scratch/client.txt"
if [ "$status" -eq 0 ]; then
    echo "The second copy ended with status 0."
    exit 1
fi
if ! cmp -s "$log" "$scratch/log-before.txt"; then
    echo "The second copy changed the running copy's log.txt."
    exit 1
fi
echo "Refused with status $status; log.txt untouched."
