#!/bin/sh
# Times the CI entry as CI runs it: `.ci/run` in a fresh clone of the current commit, on the given number of cores,
# with a compile cache of its own outside the clone.
#
#   tools/ci-time.sh CORES cold            an empty compile cache
#   tools/ci-time.sh CORES warm [CACHE]    a compile cache filled by a build of the same commit in another clone;
#                                          without CACHE (or with an empty one) that build runs first, untimed
#
# The clones and the cache live below $BRAMBLIA_CI_TIME_DIR (default /tmp/bramblia-ci-time), each run's log
# beside them; a clone is removed once its run has ended, and when this script ends otherwise (an error, an
# interrupt, a quit, a hangup, a termination), its run stopped first.
# $BRAMBLIA_CI_TIME_COMMIT times another commit than the current one; $BRAMBLIA_CI_TIME_CPUS names the
# cores to run on (taskset's list, default the first CORES cores), so two timings can run side by side. Prints the minutes of each build and test step and of the whole run.
set -eu
usage="usage: tools/ci-time.sh CORES cold|warm [CACHE]"
cores=${1:?$usage}
kind=${2:?$usage}
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BRAMBLIA_CI_TIME_DIR:-/tmp/bramblia-ci-time}
commit=$(git -C "$root" rev-parse "${BRAMBLIA_CI_TIME_COMMIT:-HEAD}")
cpus=${BRAMBLIA_CI_TIME_CPUS:-0-$((cores - 1))}
mkdir -p "$work"

# A clone with its three builds holds about 8.5 GB; left behind, a few timings fill a shared disk and the next build
# anywhere on it fails to write. The clone of the run under way, and the process group of that run, which has a
# session of its own (an interrupt from the terminal reaches this script alone, which stops the run before it
# removes what the run writes to):
clone=""
running=""
stop_run() {
    [ -n "$running" ] || return 0
    kill -TERM "-$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
    # What the run started takes a moment to end (an ended process may wait a while to be reaped, and does nothing
    # meanwhile); what outlasts ten seconds is killed.
    polls=100
    while [ "$polls" -gt 0 ] && ps -e -o pgid= -o stat= | awk -v group="$running" '
        $1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'; do
        polls=$((polls - 1))
        sleep 0.1
    done
    kill -KILL "-$running" 2>/dev/null || true
    running=""
}
remove_clone() {
    stop_run
    [ -z "$clone" ] || rm -rf "$clone"
    clone=""
}
trap remove_clone EXIT
# A signal ends the script through the clean-up above, with the status a shell gives a command the signal ended.
# The run has a session of its own, so what the terminal sends reaches this script alone: an interrupt or a quit
# from the keyboard, and the hangup of a closed terminal, which without its trap would end the script and leave the
# run going on the timing's cores and its clone behind.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 131' QUIT
trap 'exit 143' TERM

# ci_run NAME CACHE: .ci/run in a fresh clone named NAME with the compile cache CACHE; the log goes to NAME.log.
ci_run() {
    clone=$work/$1
    rm -rf "$clone"
    git clone --quiet "$root" "$clone"
    git -C "$clone" checkout --quiet "$commit"
    begin=$(date +%s)
    # Other work on the machine lengthens the run: its load is printed beside the figures.
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    (cd "$clone" && CCACHE_DIR=$2 CMAKE_BUILD_PARALLEL_LEVEL=$cores CI=true \
        exec setsid taskset -c "$cpus" bash .ci/run </dev/null >"$work/$1.log" 2>&1) &
    running=$!
    code=0
    wait "$running" || code=$?
    running=""
    seconds=$(($(date +%s) - begin))
    echo "$1: .ci/run exited $code after $(awk -v s="$seconds" 'BEGIN { printf "%.1f", s / 60 }') min" \
         "on $cores cores (log: $work/$1.log); the machine's load average was $load_before at the start," \
         "$(cut -d' ' -f1-3 /proc/loadavg) at the end"
    sed -n '/^Minutes per step:/,$p' "$work/$1.log"
    ccache --dir "$2" --show-stats 2>/dev/null | grep -E '^ *(Hits|Misses):' | sed 's/^/  compile cache /' || true
    # The log stays.
    remove_clone
    return $code
}

case $kind in
cold)
    cache=$work/cache-cold
    rm -rf "$cache"
    ci_run cold "$cache"
    ;;
warm)
    cache=${3:-$work/cache-warm}
    if [ -z "${3:-}" ] || [ -z "$(ls -A "$cache" 2>/dev/null)" ]; then
        rm -rf "$cache"
        echo "Filling the compile cache with a build of $commit in another clone first"
        ci_run fill "$cache" || true
    fi
    ccache --dir "$cache" --zero-stats >/dev/null
    ci_run warm "$cache"
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
