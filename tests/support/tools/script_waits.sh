# Waits of the test scripts, sourced by them: for a line a program writes, for a process to end; and
# the helpers of the scripts that play the client in a real window. Each waits for its condition, with a deadline well beyond what a quiet machine needs, and says
# what it waited for when the deadline passes. Polls every tenth of a second.

# start_logged FILE COMMAND...: runs the command in the background with its output in FILE, which
# exists before this returns (the waits read it at once); the process id is in $started_pid.
start_logged() {
    file=$1
    shift
    : > "$file"
    "$@" > "$file" 2>&1 &
    started_pid=$!
}

# wait_for_line FILE PATTERN SECONDS WHAT [PID]: waits until FILE holds a line matching the extended
# regular expression PATTERN. Fails, printing what it waited for and the file, once SECONDS have
# passed or, with PID, once that process has ended without writing the line.
wait_for_line() {
    file=$1 pattern=$2 seconds=$3 what=$4 pid=${5:-}
    polls=$((seconds * 10))
    while ! grep -Eq "$pattern" "$file" 2>/dev/null; do
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            # The process may have written the line just before it ended.
            grep -Eq "$pattern" "$file" 2>/dev/null && return 0
            echo "waited for $what: the process ended first; its output:"
            cat "$file" 2>/dev/null
            return 1
        fi
        if [ "$polls" -le 0 ]; then
            echo "waited $seconds s for $what, in vain; the output so far:"
            cat "$file" 2>/dev/null
            return 1
        fi
        polls=$((polls - 1))
        sleep 0.1
    done
}

# wait_for_exit PID SECONDS WHAT: waits until the process PID (a child of this shell) has ended and
# sets $exit_status to its status. Past SECONDS it kills the process and fails, saying what it waited for.
wait_for_exit() {
    pid=$1 seconds=$2 what=$3
    polls=$((seconds * 10))
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$polls" -le 0 ]; then
            echo "waited $seconds s for $what, in vain; killing it"
            kill -KILL "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return 1
        fi
        polls=$((polls - 1))
        sleep 0.1
    done
    exit_status=0
    wait "$pid" || exit_status=$?
}

# The scripts that play the client in a real window (xdotool's hand) against the bundled server's demo.
# Before these are called the script sets: scratch (its folder), log (the client's log file),
# step_seconds (a step's deadline), key_point ("X Y": where the pointer stands for a key; without a
# window manager the keyboard goes to the window under it), and for parts_match compare, tolerance and
# share.

# start_demo_server SERVER: the bundled server serving its demo, listening; its process id is in
# $server_pid and its port in $port. The server and the client end with the script, also when it is
# stopped (CTest's time-out).
start_demo_server() {
    client_pid=""
    start_logged "$scratch/server.txt" "$1" --demo --seconds 900
    server_pid=$started_pid
    trap 'kill "$server_pid" $client_pid 2>/dev/null || true' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    wait_for_line "$scratch/server.txt" "^game server on 127\.0\.0\.1:[0-9]+ " 60 "the game server to listen" "$server_pid"
    port=$(sed -n 's/^game server on 127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$scratch/server.txt")
}

# start_client CLIENT: the client in an SDL2 window, connecting to the demo server at once; its
# process id is in $client_pid.
start_client() {
    start_logged "$scratch/client.txt" env XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
        XDG_RUNTIME_DIR="$scratch" "$1" --window=sdl2 --frame-step=50 --seconds=900 server=127.0.0.1 "port=$port"
    client_pid=$started_pid
}

# end_client: the client ended by SIGTERM, which it must end its run on with status 0.
end_client() {
    kill -TERM "$client_pid"
    wait_for_exit "$client_pid" 120 "the client to end its run after SIGTERM"
    [ "$exit_status" = 0 ] || fail "the client ended with status $exit_status"
}

fail() {
    echo "$1"
    echo "== the client's log"
    cat "$log" 2>/dev/null || true
    exit 1
}

# The number of the log's lines that match the extended regular expression (none before the log exists).
matches() {
    found=$(grep -Ec "$1" "$log" 2>/dev/null) || true
    echo "${found:-0}"
}

# wait_for_more PATTERN COUNT WHAT: waits until the log holds more than COUNT lines matching PATTERN.
wait_for_more() {
    more_started=$(date +%s)
    while [ "$(matches "$1")" -le "$2" ]; do
        kill -0 "$client_pid" 2>/dev/null || fail "waited for $3: the client ended first"
        [ $(($(date +%s) - more_started)) -lt "$step_seconds" ] || fail "waited $step_seconds s for $3, in vain"
        sleep 0.1
    done
}

# step WHAT PATTERN ACTION...: runs the action and waits for the log's next line that matches PATTERN.
step() {
    what=$1 pattern=$2
    shift 2
    seen=$(matches "$pattern")
    "$@"
    wait_for_more "$pattern" "$seen" "$what"
}

# The client's window, as the display knows it now ($id; a device reset makes it anew).
window() {
    window_started=$(date +%s)
    while :; do
        id=$(xdotool search --name '^Bramblia$' 2>/dev/null | tail -n 1)
        [ -n "$id" ] && return 0
        kill -0 "$client_pid" 2>/dev/null || fail "the client ended before its window showed"
        [ $(($(date +%s) - window_started)) -lt "$step_seconds" ] || fail "no window named Bramblia within $step_seconds s"
        sleep 0.1
    done
}

# The player's hand, at window coordinates.
key() {
    window
    # shellcheck disable=SC2086 # key_point is two numbers
    xdotool mousemove --window "$id" $key_point key "$1"
}
click() {
    window
    xdotool mousemove --window "$id" "$1" "$2" click 1
}
# press_until PATTERN X Y: presses at X,Y, again each second until the log has a new line matching
# PATTERN (a screen laid out anew, or sliding in, takes presses once its slide is over).
press_until() {
    press_seen=$(matches "$1")
    pressed=$(date +%s)
    while [ "$(matches "$1")" -le "$press_seen" ]; do
        kill -0 "$client_pid" 2>/dev/null || return 0
        [ $(($(date +%s) - pressed)) -lt "$step_seconds" ] || return 0
        click "$2" "$3"
        sleep 1
    done
}
drag() {
    window
    xdotool windowsize "$id" "$1" "$2"
}

# Whether every part (X,Y,WIDTH,HEIGHT) of the picture matches the same part of the expected one;
# the last comparison's verdict is in $scratch/compare.txt.
parts_match() {
    expected=$1 actual=$2
    shift 2
    for part in "$@"; do
        "$compare" "$expected" "$actual" "$tolerance" "$share" "$part" > "$scratch/compare.txt" 2>&1 || return 1
    done
}
