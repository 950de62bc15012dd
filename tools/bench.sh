#!/bin/sh
# Builds the optimised benchmark programs alone (no test binaries, no fuzz targets, no sanitizers)
# in build/bench, runs each, and prints one table: each case of our code beside the peer it is
# measured against, with the ratio of the two times. The table is kept in bench-table.txt, each
# program's own report in bench-results/<program>.json and one CSV row per run of a case (name, time,
# unit) in bench-results.csv, all in the build folder.
#
# Case names: <Subject>/ours for our code, <Subject>/peer=<Peer> for the library or bound it is
# compared with, each followed by Google Benchmark's own /<argument> parts. An ours case pairs with
# every peer case of the same subject and the same argument parts; a peer case without argument
# parts stands beside the ours cases of its subject that have no peer of their own arguments. An
# ours case without a peer is listed alone.
#
# Every case runs several times, its repetitions shuffled among those of the other cases of its
# program, so that a burst of work elsewhere on the machine falls on both sides of a pair alike; the
# table gives each case's best repetition (other work only ever adds time) and, beside the ratio of
# the best times, the ratio of the medians, whose distance from the first shows how steady the run was.
#
# Arguments go to every benchmark program (for example --benchmark_filter=MD5).
# BRAMBLIA_BENCH_REPETITIONS is how many times each case runs (default 5).
# BRAMBLIA_BENCH_MIN_TIME is the least time in seconds each repetition runs (default 0.1; the Google
# Benchmark of Debian 12 takes a plain number of seconds).
# BRAMBLIA_BENCH_CPUS, when set, is a core list (as taskset -c takes it, for example 4-7) every benchmark
# program runs on, so that a machine busy elsewhere disturbs the figures less; the build is not pinned.
# Ours and its peer run in the same program, so their ratio holds up better under load than either time.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRAMBLIA_BENCH_BUILD:-$root/build/bench}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
min_time=${BRAMBLIA_BENCH_MIN_TIME:-0.1}
repetitions=${BRAMBLIA_BENCH_REPETITIONS:-5}
cpus=${BRAMBLIA_BENCH_CPUS:-}
pin=""
[ -z "$cpus" ] || pin="taskset -c $cpus"

"$root/tools/install-deps.sh"

# The tests' fixture libraries (loopback servers, world and item builders) serve several benchmarks, so
# the test tree is configured; only the benchmark programs and what they link are built.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRAMBLIA_TESTS=ON -DBRAMBLIA_BENCH=ON -DBRAMBLIA_FUZZ=OFF -DBRAMBLIA_SANITIZE=OFF \
    -DBRAMBLIA_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target bramblia_benchmarks

results=$build/bench-results.csv
raw=$build/bench-results
table=$build/bench-table.txt
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
rm -rf "$raw"
mkdir -p "$raw"
echo "name,real_time,time_unit" >"$results"
status=0
for program in "$build"/bench/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    echo "Running $name" >&2
    # The report as JSON (the CSV reporter stops a program whose cases report different counters when
    # the shuffle puts a case with fewer first); the machine's description goes to stderr, shown only
    # when the program fails.
    # shellcheck disable=SC2086
    if ! $pin "$program" --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
        --benchmark_enable_random_interleaving=true --benchmark_format=json "$@" >"$raw/$name.json" 2>"$messages"; then
        cat "$messages" >&2
        echo "$name failed" >&2
        status=1
    fi
    # One row per repetition that has a time: each case of the report is one object of the benchmarks
    # list, a field per line; the program's own aggregates and failed runs are left out.
    awk '
        function text(line) { sub(/^[^:]*: "/, "", line); sub(/",?$/, "", line); return line }
        function number(line) { sub(/^[^:]*: /, "", line); sub(/,$/, "", line); return line }
        /^  "benchmarks": \[/ { listed = 1; next }
        !listed { next }
        /^    {$/ { name = ""; kind = ""; time = ""; unit = ""; failed = 0; next }
        /^      "name": / { name = text($0) }
        /^      "run_type": / { kind = text($0) }
        /^      "real_time": / { time = number($0) }
        /^      "time_unit": / { unit = text($0) }
        /^      "error_occurred": true/ { failed = 1 }
        /^    },?$/ { if (name != "" && kind == "iteration" && !failed && time != "") print name "," time "," unit }
    ' "$raw/$name.json" >>"$results"
done

awk -F, '
    function nanoseconds(time, unit) {
        if (unit == "us") return time * 1e3
        if (unit == "ms") return time * 1e6
        if (unit == "s") return time * 1e9
        return time
    }
    function shown(ns) {
        if (ns >= 1e9) return sprintf("%.3f s", ns / 1e9)
        if (ns >= 1e6) return sprintf("%.3f ms", ns / 1e6)
        if (ns >= 1e3) return sprintf("%.3f us", ns / 1e3)
        return sprintf("%.1f ns", ns)
    }
    function ratio(ours, theirs) { return sprintf("%.2f", theirs > 0 ? ours / theirs : 0) }
    # Splits a case name at its /ours or /peer=<Peer> part into subject, side and argument parts.
    # How a case is timed (real_time, manual_time, process_time) is no argument: it is left out, so
    # a peer timed by the clock on the wall still pairs with its ours cases.
    function split_name(name,    parts, count, i, j) {
        subject = ""; side = ""; rest = ""
        count = split(name, parts, "/")
        for (i = 1; i <= count; ++i) {
            if (parts[i] == "ours" || parts[i] ~ /^peer=/) {
                side = parts[i]
                for (j = i + 1; j <= count; ++j) {
                    if (parts[j] !~ /^(real|manual|process)_time$/)
                        rest = rest "/" parts[j]
                }
                return
            }
            subject = (i == 1) ? parts[i] : subject "/" parts[i]
        }
    }
    # The best and the median of the repetitions of case c.
    function summarise(c,    n, i, j, sorted, swap) {
        n = runs[c]
        for (i = 1; i <= n; ++i) sorted[i] = times[c, i]
        for (i = 2; i <= n; ++i) {
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {
                swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap
            }
        }
        best[c] = sorted[1]
        median[c] = (n % 2 == 1) ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    NR == 1 || NF < 3 { next }
    {
        name = $1
        if (!(name in runs)) caseName[++caseCount] = name
        times[name, ++runs[name]] = nanoseconds($2 + 0, $3)
    }
    END {
        for (c = 1; c <= caseCount; ++c) {
            name = caseName[c]
            summarise(name)
            split_name(name)
            if (side == "") { unnamed[++unnamedCount] = name; continue }
            if (side == "ours") {
                oursKey[++oursCount] = subject SUBSEP rest
                oursName[oursCount] = subject rest
                oursCase[oursCount] = name
            } else {
                peer = substr(side, 6)
                peerCases[++peerCaseCount] = subject SUBSEP rest
                peerCaseName[peerCaseCount] = name
                peerCount[subject SUBSEP rest]++
                peerName[subject SUBSEP rest, peerCount[subject SUBSEP rest]] = peer
                peerOf[subject SUBSEP rest, peerCount[subject SUBSEP rest]] = name
            }
        }
        format = "%-44s %-16s %12s %12s %10s %10s %5s\n"
        printf format, "case", "peer", "ours best", "peer best", "ours/peer", "(medians)", "runs"
        for (i = 1; i <= oursCount; ++i) {
            split(oursKey[i], key, SUBSEP)
            ours = oursCase[i]
            listed = 0
            # The peers of the same arguments; only without those, the peers without arguments.
            for (k = 1; k <= 2 && !listed; ++k) {
                pairKey = (k == 1) ? oursKey[i] : key[1] SUBSEP ""
                if (!(pairKey in peerCount) || (k == 2 && pairKey == oursKey[i])) continue
                paired[pairKey] = 1
                for (j = 1; j <= peerCount[pairKey]; ++j) {
                    theirs = peerOf[pairKey, j]
                    printf format, oursName[i], peerName[pairKey, j], shown(best[ours]), shown(best[theirs]),
                        ratio(best[ours], best[theirs]), ratio(median[ours], median[theirs]), runs[ours]
                    listed = 1
                }
            }
            if (!listed)
                printf format, oursName[i], "-", shown(best[ours]), "-", "-", "-", runs[ours]
        }
        for (i = 1; i <= peerCaseCount; ++i) {
            if (!(peerCases[i] in paired))
                printf "peer without an ours case of its subject and arguments, left out: %s\n", peerCaseName[i]
        }
        for (i = 1; i <= unnamedCount; ++i)
            printf "not named by the convention, left out: %s\n", unnamed[i]
    }
' "$results" | tee "$table"
echo "Raw results: $results; table: $table" >&2
exit $status
