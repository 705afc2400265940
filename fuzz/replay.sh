#!/usr/bin/env bash
# Runs a fuzz target once over every seed in a corpus folder. Fails on a finding, on a folder
# without seeds, and when the target reports fewer runs than there are seeds.
# Usage: replay.sh TARGET CORPUS_FOLDER
set -euo pipefail
target=$1
corpus=$2

seeds=()
if [ -d "$corpus" ]; then
    mapfile -t seeds < <(find "$corpus" -maxdepth 1 -type f | sort)
fi
if [ ${#seeds[@]} -eq 0 ]; then
    echo "No seeds in $corpus" >&2
    exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$target" "${seeds[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "FINDING: $target failed on a seed of $corpus" >&2
    exit 1
fi
executed=$(grep -c '^Executed ' "$log" || true)
if [ "$executed" -ne ${#seeds[@]} ]; then
    cat "$log" >&2
    echo "$target ran $executed of ${#seeds[@]} seeds of $corpus" >&2
    exit 1
fi
echo "$target: ${#seeds[@]} seeds of $corpus replayed"
