#!/bin/sh
# Times the CI entry as CI runs it: `.ci/run` in a fresh clone of the current commit, on the given number of cores,
# with a compile cache of its own outside the clone.
#
#   tools/ci-time.sh CORES cold            an empty compile cache
#   tools/ci-time.sh CORES warm [CACHE]    a compile cache filled by a build of the same commit in another clone;
#                                          without CACHE (or with an empty one) that build runs first, untimed
#
# The clones and the cache live below $BRAMBLIA_CI_TIME_DIR (default /tmp/bramblia-ci-time), each run's log
# beside them; a clone is removed once its run has ended. $BRAMBLIA_CI_TIME_COMMIT times another commit than the current one; $BRAMBLIA_CI_TIME_CPUS names the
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

# ci_run NAME CACHE: .ci/run in a fresh clone named NAME with the compile cache CACHE; the log goes to NAME.log.
ci_run() {
    clone=$work/$1
    rm -rf "$clone"
    git clone --quiet "$root" "$clone"
    git -C "$clone" checkout --quiet "$commit"
    begin=$(date +%s)
    # Other work on the machine lengthens the run: its load is printed beside the figures.
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    code=0
    (cd "$clone" && CCACHE_DIR=$2 CMAKE_BUILD_PARALLEL_LEVEL=$cores CI=true \
        taskset -c "$cpus" bash .ci/run </dev/null >"$work/$1.log" 2>&1) || code=$?
    seconds=$(($(date +%s) - begin))
    echo "$1: .ci/run exited $code after $(awk -v s="$seconds" 'BEGIN { printf "%.1f", s / 60 }') min" \
         "on $cores cores (log: $work/$1.log); the machine's load average was $load_before at the start," \
         "$(cut -d' ' -f1-3 /proc/loadavg) at the end"
    sed -n '/^Minutes per step:/,$p' "$work/$1.log"
    ccache --dir "$2" --show-stats 2>/dev/null | grep -E '^ *(Hits|Misses):' | sed 's/^/  compile cache /' || true
    # A clone with its three builds holds about 8.5 GB; left behind, a few timings fill a shared disk and the next
    # build anywhere on it fails to write. The log stays.
    rm -rf "$clone"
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
