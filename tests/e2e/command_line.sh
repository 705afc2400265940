#!/usr/bin/env bash
# The options that open no window: --help prints the usage and --version the program's name and
# the project's version, both on standard output with status 0, and both without a display. A
# wrong command line prints the usage on standard error with status 2.
set -euo pipefail

: "${PAGESMITH_SOURCE_DIR:?PAGESMITH_SOURCE_DIR names the source folder}"
: "${PAGESMITH_BINARY_DIR:?PAGESMITH_BINARY_DIR names the build folder}"
: "${PAGESMITH_BIN:?PAGESMITH_BIN names the program}"
# shellcheck source=lib/outcome.sh
source "$PAGESMITH_SOURCE_DIR/tests/e2e/lib/outcome.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$PAGESMITH_BINARY_DIR/CMakeCache.txt")
usage="Usage: pagesmith [[--] PAGE.htm]
       pagesmith --help | --version"

# Runs the program with the arguments after the first three, without a display unless the first
# says which Qt platform to use, and compares its status, standard output and standard error.
check_answer() {
    local platform=$1 status=$2 expected_out=$3 expected_err=$4
    shift 4
    local got=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM="$platform"} \
        XDG_RUNTIME_DIR="$work" "$PAGESMITH_BIN" "$@" >"$work/out" 2>"$work/err" || got=$?
    [ "$got" -eq "$status" ] || fail "pagesmith $* ended with status $got, not $status"
    [ "$(cat "$work/out")" = "$expected_out" ] ||
        fail "pagesmith $* printed on standard output: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$expected_err" ] ||
        fail "pagesmith $* printed on standard error: $(cat "$work/err")"
    echo "PASS: pagesmith $*"
}

check_answer "" 0 "$usage" "" --help
check_answer "" 0 "Corvane Pagesmith $version" "" --version
# Qt takes its own options out first, so a wrong command line is known only with a platform.
check_answer offscreen 0 "Corvane Pagesmith $version" "" -platform offscreen --version
check_answer offscreen 2 "" "$usage" --versions
check_answer offscreen 2 "" "$usage" --help page.htm
