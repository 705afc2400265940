#!/usr/bin/env bash
# Builds the release preset and compares the program's start with a bare Qt Widgets window on a
# virtual display: the median time until the main window is on screen and the median peak
# memory, and their ratios (goals: time within 1.3x, memory within 1.2x of the bare window).
#
#     bench/startup/measure.sh [runs]      (default 10 runs of each)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-10}

cmake --preset release >/dev/null
cmake --build build/release --target pagesmith bench_startup_bare_window
tests/e2e/lib/own_display.sh python3 bench/startup/startup_probe.py --runs "$runs" \
    build/release/pagesmith build/release/bench/startup/bench_startup_bare_window
