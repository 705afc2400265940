#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", folder build/fuzz) and replays every target's seed
# corpus, fuzz/corpus/<target>/; a finding fails the script.
# With --run SECONDS it fuzzes each target in turn for that long instead, one process at a time:
# the inputs it learns go to build/fuzz/corpus/<target>/, findings to build/fuzz/findings/, and
# a summary of each target's executions to build/fuzz/findings/summary.txt: their number, per
# second of the run and per second of processor time (the figure that a busy machine leaves alone).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "Usage: scripts/fuzz.sh [--run SECONDS]" >&2
    exit 2
}

seconds=""
case $# in
0) ;;
2) [ "$1" = "--run" ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
   seconds=$2 ;;
*) usage ;;
esac

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

if [ -z "$seconds" ]; then
    ctest --test-dir "$build/fuzz" --output-on-failure -j "$(nproc)"
    exit
fi

findings=$build/findings
mkdir -p "$findings"
summary=$findings/summary.txt
: >"$summary"
status=0
TIMEFORMAT='%U %S'
for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    corpus=$build/corpus/$name
    log=$findings/$name.log
    times=$findings/$name.times
    mkdir -p "$corpus"
    echo "Fuzzing $name for $seconds s"
    result=clean
    if ! { time "$build/fuzz/fuzz_$name" "$corpus" "fuzz/corpus/$name" -max_total_time="$seconds" \
        -timeout=30 -print_final_stats=1 -artifact_prefix="$findings/$name-" >"$log" 2>&1; } \
        2>"$times"; then
        result="FINDING (see $log)"
        status=1
    fi
    runs=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE '[0-9]+' | head -1 || true)
    rate=$(grep -oE 'average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    per_cpu=$(awk -v runs="${runs:-0}" '{ cpu = $1 + $2; printf "%d", (cpu > 0 ? runs / cpu : 0) }' \
        "$times")
    echo "$name: ${runs:-stopped early, no} runs, ${rate:-?} per second," \
        "$per_cpu per processor second, $result" | tee -a "$summary"
done
exit $status
