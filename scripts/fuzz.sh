#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", folder build/fuzz) and replays every target's seed
# corpus, fuzz/corpus/<target>/; a finding fails the script.
# With --run SECONDS it fuzzes each target in turn for that long instead, with --runs N for N
# executions (a campaign), one process at a time; names after the option choose the targets (all
# by default). The inputs it learns go to build/fuzz/corpus/<target>/, findings to
# build/fuzz/findings/, and a summary of each target's executions to
# build/fuzz/findings/summary.txt: their number, the run's time and processor time, and the
# executions per second of each (the processor's figure is the one a busy machine leaves alone).
# A target sent SIGINT (kill -INT on its process) is summarised with what it reached, and the
# next one starts.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "Usage: scripts/fuzz.sh [--run SECONDS | --runs N] [TARGET...]" >&2
    exit 2
}

limit=""
if [ $# -gt 0 ]; then
    [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
    case $1 in
    --run) limit=-max_total_time=$2 ;;
    --runs) limit=-runs=$2 ;;
    *) usage ;;
    esac
    shift 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
for name in "${targets[@]}"; do
    [ -f "fuzz/$name.cpp" ] || { echo "No fuzz target $name" >&2; usage; }
done

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

if [ -z "$limit" ]; then
    ctest --test-dir "$build/fuzz" --output-on-failure -j "$(nproc)"
    exit
fi

# The longest input a target is given (libFuzzer's own choice, 4096 bytes, where none is named):
# long enough for every shape the target reads, short enough to keep each input fast.
# read_page: a made page of 100 elements, the most a page holds, takes about 1,500 bytes.
# document: 100 insertions and the refused 101st take about 1,650.
# code_page: 1,024 malformed bytes encode as 8 KiB, many times the fuzzing build's buffer on the
# stack, and as sixteen of the encoder's 64-byte blocks.
# browser_location: a path of 512 bytes is encoded in two pieces through the fuzzing build's
# buffer on the stack; the load and the save do nothing else that depends on the length below the
# read limit, and the codec's long texts are code_page's and the unit tests'.
longest_input() {
    case $1 in
    read_page | document) echo -max_len=2048 ;;
    code_page) echo -max_len=1024 ;;
    browser_location) echo -max_len=512 ;;
    esac
}

findings=$build/findings
mkdir -p "$findings"
summary=$findings/summary.txt
: >"$summary"
status=0
TIMEFORMAT='%R %U %S'
for name in "${targets[@]}"; do
    corpus=$build/corpus/$name
    log=$findings/$name.log
    times=$findings/$name.times
    mkdir -p "$corpus"
    echo "Fuzzing $name ($limit)"
    result=clean
    code=0
    # -reload=0: no other process adds to the corpus, so it is not read again every second.
    { time "$build/fuzz/fuzz_$name" "$corpus" "fuzz/corpus/$name" "$limit" -timeout=30 \
        -reload=0 $(longest_input "$name") -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" >"$log" 2>&1; } 2>"$times" || code=$?
    if grep -q 'libFuzzer: run interrupted' "$log"; then
        result="stopped before its end"
    elif [ $code -ne 0 ]; then
        result="FINDING (see $log)"
        status=1
    fi
    runs=$(grep -oE 'number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    awk -v name="$name" -v runs="${runs:-0}" -v result="$result" '{
        wall = $1; cpu = $2 + $3
        printf "%s: %d runs in %d s, %d s of processor time; %d per second, %d per processor second; %s\n",
            name, runs, wall, cpu, (wall > 0 ? runs / wall : 0), (cpu > 0 ? runs / cpu : 0), result
    }' "$times" | tee -a "$summary"
done
exit $status
