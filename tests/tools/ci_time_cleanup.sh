#!/bin/bash
# The CI timing leaves no clone behind, however it ends: interrupted or quit from its terminal, hung up by the
# terminal's closing, terminated, failing after it cloned, or at the end of its run. Its clone is gone, its run
# stopped (the stand-in's own processes too), its log kept, and its status is the signal's, the failure's or the
# run's.
# usage: ci_time_cleanup.sh <ci-time.sh> <scratch folder>
set -eu
script=$1 scratch=$2
. "$(dirname "$0")/../support/tools/script_waits.sh"
rm -rf "$scratch"
mkdir -p "$scratch"

# A repository of the timing script and a CI entry standing in for the builds: it writes into its clone, starts a
# process of its own (as the compilers and tests are), says so with the processes' ids, and then runs until it is
# stopped, or, when asked, ends at once with status 3.
repo=$scratch/repo
mkdir -p "$repo/tools" "$repo/.ci"
cp "$script" "$repo/tools/ci-time.sh"
cat > "$repo/.ci/run" <<'EOF'
mkdir -p build/test
: > build/test/objects
if [ "${STAND_IN_ENDS:-}" = 1 ]; then
    exit 3
fi
sleep 600 &
echo "under way: $$ $!"
wait
EOF
git -C "$repo" init --quiet
git -C "$repo" add .
git -C "$repo" -c user.name=test -c user.email=test@localhost commit --quiet -m "stand-in"
# A tree is no commit: the clone's checkout of it fails, after cloning.
not_a_commit=$(git -C "$repo" rev-parse 'HEAD^{tree}')
cpus=$(taskset -cp $$ | sed 's/.*: //')

# Job control gives each timing a process group of its own, as a terminal does, with interrupts not ignored.
set -m
stand_in_pids=""
trap 'kill $stand_in_pids 2>/dev/null || true' EXIT
failures=0
# case NAME EXPECTED-STATUS SIGNAL: one ending of the timing, by SIGNAL once its run is under way ("-" for none).
# A terminal sends an interrupt, a quit and a hangup to its foreground process group, a kill a termination to the
# process alone.
for case in "interrupt 130 INT" "quit 131 QUIT" "hangup 129 HUP" "termination 143 TERM" \
            "failure-after-cloning fail -" "end 3 -"; do
    set -- $case
    name=$1 expected=$2 signal=$3
    work=$scratch/$name
    commit=HEAD
    [ "$name" != failure-after-cloning ] || commit=$not_a_commit
    ends=""
    [ "$name" != end ] || ends=1
    start_logged "$scratch/$name.out" env BRAMBLIA_CI_TIME_DIR="$work" BRAMBLIA_CI_TIME_COMMIT="$commit" \
        BRAMBLIA_CI_TIME_CPUS="$cpus" STAND_IN_ENDS="$ends" "$repo/tools/ci-time.sh" 1 cold
    timing=$started_pid
    pids=""
    if [ "$signal" != - ]; then
        wait_for_line "$work/cold.log" "^under way: " 60 "the stand-in run of the $name case" "$timing"
        pids=$(sed -n 's/^under way: //p' "$work/cold.log")
        stand_in_pids="$stand_in_pids $pids"
        if [ "$signal" = TERM ]; then
            kill -TERM "$timing"
        else
            kill "-$signal" -- "-$timing"
        fi
    fi
    wait_for_exit "$timing" 60 "the timing of the $name case" 2>/dev/null
    problems=""
    if [ "$expected" = fail ]; then
        [ "$exit_status" -ne 0 ] || problems="$problems; it exited 0"
    elif [ "$exit_status" -ne "$expected" ]; then
        problems="$problems; it exited $exit_status, not $expected"
    fi
    [ ! -e "$work/cold" ] || problems="$problems; its clone $work/cold is left behind"
    for pid in $pids; do
        # An ended process may wait a while to be reaped by whoever inherited it.
        state=$(ps -o stat= -p "$pid" 2>/dev/null) || continue
        [ "${state#Z}" != "$state" ] || problems="$problems; the stand-in's process $pid still runs"
    done
    if [ "$name" != failure-after-cloning ] && [ ! -f "$work/cold.log" ]; then
        problems="$problems; its log is gone"
    fi
    if [ -n "$problems" ]; then
        echo "The timing's $name${problems}. Its output:"
        cat "$scratch/$name.out"
        failures=$((failures + 1))
    else
        echo "The timing's $name: status $exit_status, no clone left behind."
    fi
done
[ "$failures" -eq 0 ]
