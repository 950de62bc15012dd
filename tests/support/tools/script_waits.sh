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
# window manager the keyboard goes to the window under it), for parts_match compare, tolerance and
# share, and for settled picture too.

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
    echo "== the client's log, but for its game clock's marks"
    grep -v "^Game clock: " "$log" 2>/dev/null || true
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

# The game time the client's log marked last, in milliseconds (0 before its first mark). With its fixed
# frame step the client marks each tenth of a second of game time in the frame that reaches it, before
# that frame is shown. On a slow machine the frames come slowly and the game's time falls behind the
# real one: a fade or a slide, a key held for a hop, a screen that comes up after a press, each takes
# game time, which the waits below count.
game_ms() {
    marked=$(sed -n 's/^Game clock: \([0-9]*\) ms.*/\1/p' "$log" 2>/dev/null | tail -n 1)
    echo "${marked:-0}"
}
game_mark_ms=100

# wait_for_game_ms MS WHAT: waits until the log marks MS milliseconds of game time.
wait_for_game_ms() {
    game_started=$(date +%s)
    while [ "$(game_ms)" -lt "$1" ]; do
        kill -0 "$client_pid" 2>/dev/null || fail "waited for $2: the client ended first"
        [ $(($(date +%s) - game_started)) -lt "$step_seconds" ] ||
            fail "waited $step_seconds s for $2, in vain: the game clock stood at $(game_ms) ms, not yet $1"
        sleep 0.1
    done
}

# game_pause MS WHAT: waits until the frame the window shows is MS milliseconds of game time or more after
# the one it showed when this was called, which may have come a mark after the last mark (the marks fall
# on frames of the client's 50 ms step).
game_pause() {
    wait_for_game_ms $(($(game_ms) + game_mark_ms + $1)) "$2"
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
# answer_welcome [SEEN]: waits for the demo's welcome dialog (a dialog opened after the SEEN ones, none by
# default) and answers it with the back key once it has grown in (a second of game time): a back key given
# while it still grows may reach the world behind it, and on a slow machine the key comes a frame or two
# after the dialog opened. Pictures cannot tell when it has grown in: the world shows through it, with
# players walking and sparkles playing behind it.
answer_welcome() {
    wait_for_more "Over the world: the dialog opens" "${1:-0}" "the demo's welcome dialog"
    game_pause 1000 "the welcome dialog's growing in"
    step "the back key to answer the welcome dialog" "Over the world: the dialog closes" key Escape
}
# again_until PATTERN ACTION...: runs the action, and again after each second of game time, until the log
# has a new line matching PATTERN (a screen laid out anew, or sliding in, takes presses once its slide is
# over, a key may come while the HUD is built anew); an action taken is logged within a frame or two, long
# before a second of game time, so none is taken twice. Returns once the line is there, the client has
# ended or the step's deadline has passed: the caller's wait tells which.
again_until() {
    again_pattern=$1
    shift
    again_seen=$(matches "$again_pattern")
    again_started=$(date +%s)
    while [ "$(matches "$again_pattern")" -le "$again_seen" ]; do
        "$@"
        again_due=$(($(game_ms) + game_mark_ms + 1000))
        while [ "$(matches "$again_pattern")" -le "$again_seen" ] && [ "$(game_ms)" -lt "$again_due" ]; do
            kill -0 "$client_pid" 2>/dev/null || return 0
            [ $(($(date +%s) - again_started)) -lt "$step_seconds" ] || return 0
            sleep 0.1
        done
    done
}
# press_until PATTERN X Y: presses at X,Y until the log has a new line matching PATTERN (again_until).
press_until() {
    again_until "$1" click "$2" "$3"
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

# settled NAME PART...: reads the window's picture ($picture) until two in a row, half a second of game
# time apart or more, match in their parts: a screen's fade or slide lasts half a second (the dialog's
# growing in a second, the last half of it slow), so one that goes on at the first picture shows changed
# in the second. Two pictures half a second of real time apart may show one frame, mid-fade, on a
# machine whose frames come slowly. The last is kept as $scratch/NAME.png.
settled() {
    shot="$scratch/$1.png"
    shift
    settled_started=$(date +%s)
    rm -f "$shot"
    while :; do
        window
        if "$picture" "$id" "$shot.new" 2> "$scratch/picture.txt"; then
            if [ -f "$shot" ] && parts_match "$shot" "$shot.new" "$@"; then
                mv "$shot.new" "$shot"
                return 0
            fi
            mv "$shot.new" "$shot"
            [ $(($(date +%s) - settled_started)) -lt "$step_seconds" ] ||
                fail "the window's picture never stood still for half a second of game time: see $shot"
            game_pause 500 "half a second of game time after the picture $shot"
        else
            [ $(($(date +%s) - settled_started)) -lt "$step_seconds" ] ||
                fail "the window's picture could not be read: $(cat "$scratch/picture.txt")"
            sleep 0.1
        fi
    done
}
