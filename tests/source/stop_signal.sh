#!/bin/sh
# Stops a headless run of the game client with SIGTERM, then with SIGINT, once its frame loop runs:
# each must end in its own order with status 0, save its last frame and say where it is, having shown
# the terminal its notices and kept the rest of its log in "log.txt".
# usage: stop_signal.sh <bramblia> <scratch folder>
set -eu
client=$1 scratch=$2
rm -rf "$scratch"

for signal in TERM INT; do
    dir="$scratch/$signal"
    mkdir -p "$dir/data" "$dir/run"
    # Bounded only as a safety net: the signal must end it long before.
    XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run" "$client" --window=headless --seconds=600 \
        --save-frame="$dir/frame.png" > "$dir/client.txt" 2>&1 &
    pid=$!
    # The log's lines reach "log.txt" once a frame: this one shows that the frame loop runs.
    tries=0
    until grep -q "Current locale is" "$dir/data/Bramblia/log.txt" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
            kill -KILL "$pid" 2>/dev/null || true
            cat "$dir/client.txt"
            echo "SIG$signal: the client's frame loop did not start"
            exit 1
        fi
        sleep 0.1
    done
    kill "-$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    cat "$dir/client.txt"
    if [ "$status" -ne 0 ]; then
        echo "SIG$signal: the client ended with status $status"
        exit 1
    fi
    if [ ! -s "$dir/frame.png" ] || ! grep -q "^Last frame: $dir/frame.png\$" "$dir/client.txt"; then
        echo "SIG$signal: the client did not save its last frame"
        exit 1
    fi
    # Shut down in order: the settings were saved on the way out.
    if [ ! -s "$dir/data/Bramblia/save.dat" ]; then
        echo "SIG$signal: the client did not save its settings"
        exit 1
    fi
    # The terminal shows the run's notices; the log's other lines stay in "log.txt".
    if ! grep -q "^Drawing with the software renderer\$" "$dir/client.txt" ||
        grep -q "Save path is" "$dir/client.txt" || ! grep -q "Save path is" "$dir/data/Bramblia/log.txt"; then
        echo "SIG$signal: the terminal and log.txt do not share the lines as they should"
        exit 1
    fi
done
echo "SIGTERM and SIGINT ended the run with status 0 and its frame saved"
