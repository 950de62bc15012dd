# Waits of the test scripts, sourced by them: for a line a program writes, for a process to end.
# Each waits for its condition, with a deadline well beyond what a quiet machine needs, and says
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
