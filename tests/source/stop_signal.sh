#!/bin/sh
# Stops runs of the game client by signal once their frame loop runs; each must end in its own order
# with status 0, save its last frame and say where it is:
# - a headless run, by SIGTERM and then by SIGINT, having shown the terminal its notices and kept the
#   rest of its log in "log.txt";
# - a headless run in a process group of its own, by SIGTERM to the client and then to its group
#   at once, as `timeout` sends it: the repeat is the same request, not a kill;
# - the run command's script (tools/run-client.sh) with the bundled server's demo, by SIGTERM to the
#   script, which hands it on: the client, bounded by --frames=, still connects and enters the world
#   before it is stopped there; meanwhile the run command again on the same data folder ends at once,
#   saying the game runs, and leaves the running game's server log alone.
# usage: stop_signal.sh <bramblia> <bramblia_game_server> <scratch folder>
set -eu
here=$(dirname "$0")
. "$here/../support/tools/script_waits.sh"
client=$1 server=$2 scratch=$3
root=$(cd "$here/../.." && pwd)
rm -rf "$scratch"

# expect_stopped_in_order NAME DIR OUTPUT: the run ended with status 0 ($exit_status), saved its frame
# and its settings on the way out.
expect_stopped_in_order() {
    name=$1 dir=$2 output=$3
    cat "$output"
    if [ "$exit_status" -ne 0 ]; then
        echo "$name: the run ended with status $exit_status"
        exit 1
    fi
    if [ ! -s "$dir/frame.png" ] || ! grep -q "^Last frame: $dir/frame.png\$" "$output"; then
        echo "$name: the client did not save its last frame"
        exit 1
    fi
    if [ ! -s "$dir/data/Bramblia/save.dat" ]; then
        echo "$name: the client did not save its settings"
        exit 1
    fi
}

# start_menu_run DIR [LAUNCHER...]: a headless run of the main menu, bounded only as a safety net (the
# signal must end it long before), started by the launcher; waits until its frame loop runs.
start_menu_run() {
    dir=$1
    shift
    mkdir -p "$dir/data"
    start_logged "$dir/client.txt" env XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir" "$@" "$client" \
        --window=headless --frame-step=16 --seconds=600 --save-frame="$dir/frame.png"
    pid=$started_pid
    # The log's lines reach "log.txt" once a frame: this one shows that the frame loop runs.
    wait_for_line "$dir/data/Bramblia/log.txt" "Current locale is" 120 "the client's frame loop" "$pid" ||
        { kill -KILL "$pid" 2>/dev/null || true; exit 1; }
}

for signal in TERM INT; do
    dir="$scratch/$signal"
    start_menu_run "$dir"
    kill "-$signal" "$pid"
    wait_for_exit "$pid" 120 "the client to end after SIG$signal"
    expect_stopped_in_order "SIG$signal" "$dir" "$dir/client.txt"
    # The terminal shows the run's notices; the log's other lines stay in "log.txt".
    if ! grep -q "^Drawing with the software renderer\$" "$dir/client.txt" ||
        grep -q "Save path is" "$dir/client.txt" || ! grep -q "Save path is" "$dir/data/Bramblia/log.txt"; then
        echo "SIG$signal: the terminal and log.txt do not share the lines as they should"
        exit 1
    fi
done

# In a session of its own the client leads its process group, whose id is its process id.
dir="$scratch/twice"
start_menu_run "$dir" setsid
kill -TERM "$pid"
kill -TERM "-$pid"
wait_for_exit "$pid" 120 "the client to end after SIGTERM to it and to its group"
expect_stopped_in_order "SIGTERM twice" "$dir" "$dir/client.txt"

dir="$scratch/run-command"
mkdir -p "$dir/data"
start_logged "$dir/run.txt" env XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir" "$root/tools/run-client.sh" \
    "$client" "$server" --window=headless --frame-step=50 --frames=100000 --save-frame="$dir/frame.png"
pid=$started_pid
wait_for_line "$dir/data/Bramblia/log.txt" "to perform map load" 120 "the client to load the demo world" "$pid" ||
    { kill -TERM "$pid" 2>/dev/null || true; exit 1; }
# The run command again on the same data folder, as a player who forgot the first: its client says the
# game runs and ends, and the running game's server log is kept whole.
status=0
env XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir" "$root/tools/run-client.sh" "$client" "$server" \
    --window=headless --frame-step=50 --frames=100 > "$dir/again.txt" 2>&1 || status=$?
cat "$dir/again.txt"
if [ "$status" = 0 ] || ! grep -q "already running" "$dir/again.txt" ||
    ! grep -q "action|enter_game" "$dir/data/Bramblia/game_server.log"; then
    echo "the run command again on the folder: status $status, or the running game's server log lost"
    kill -TERM "$pid" 2>/dev/null || true
    exit 1
fi
kill -TERM "$pid"
wait_for_exit "$pid" 120 "the run command to end after SIGTERM"
expect_stopped_in_order "the run command" "$dir" "$dir/run.txt"
grep -q "action|enter_game" "$dir/data/Bramblia/game_server.log" || {
    echo "the run command's client never asked to enter the game"
    exit 1
}
echo "SIGTERM and SIGINT, twice at once, and through the run command ended the runs with status 0 and their frames saved;"
echo "the run command started again on the folder left the running game alone"
