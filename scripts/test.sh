#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs every test: the full build with
# warnings as errors, its lint step, then everything again (windows and tools included) under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers' seed replay. Each step's time
# is printed as it ends, and all of them at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
times=()

step() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    times+=("$(printf '%-28s %4d s' "$name" $((SECONDS - start)))")
    echo "test.sh: $name took $((SECONDS - start)) s"
}

step "packages" scripts/setup.sh --tests
step "ci build" eval 'cmake --preset ci && cmake --build --preset ci -j "$jobs"'
# clang-format, clang-tidy and clazy over the sources, from the ci build's compile commands; a
# finding fails.
step "lint" cmake --build --preset lint
step "ci tests" ctest --preset ci -j "$jobs"
step "asan build" eval 'cmake --preset asan && cmake --build --preset asan -j "$jobs"'
step "asan tests" ctest --preset asan -j "$jobs"
# The libFuzzer targets (clang, ASan + UBSan) replay their seed corpus; a finding fails the tests.
step "fuzz build and replay" scripts/fuzz.sh

printf '%s\n' "test.sh: every step passed; the time of each:" "${times[@]}" "total $SECONDS s"
