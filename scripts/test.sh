#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs every test: the full build with
# warnings as errors, its lint step, then everything again (windows and tools included) under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)

cmake --preset ci
cmake --build --preset ci -j "$jobs"
# clang-tidy and clazy over the sources, from the ci build's compile commands; a finding fails.
cmake --build --preset lint
ctest --preset ci -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The libFuzzer targets (clang, ASan + UBSan) replay their seed corpus; a finding fails the tests.
scripts/fuzz.sh
