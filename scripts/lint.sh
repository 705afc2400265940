#!/usr/bin/env bash
# Lints the sources from the compile commands of a configured and built tree (the ci build by
# default; the generated Qt sources must exist): clang-format's layout over every source,
# clang-tidy with the checks in .clang-tidy over src/, tools/ and tests/, and clazy over the Qt
# sources. Any finding fails. The sources of one target are read together as one unit (see
# scripts/lint_units.py), so the Qt headers they share are read and matched once.
#
#     scripts/lint.sh [build-folder]        LINT_JOBS (default 2) units are checked at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
jobs=${LINT_JOBS:-2}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json is missing; configure and build that tree first" >&2
    exit 2
fi

# clazy's level 0 (no false positives) and the level-1 checks that find faults rather than style.
clazy_checks=level0,range-loop-detach,range-loop-reference,detaching-temporary,incorrect-emit,returning-data-from-temporary,child-event-qobject-cast

# One tool over the units given on standard input, a few at a time, without the counts of the
# warnings it left out (those in system headers). Fails when any run fails or reports anything.
run_each() {
    local report failed=0
    report=$(xargs -P "$jobs" -n 1 "$@" 2>&1) || failed=1
    report=$(printf '%s\n' "$report" | grep -v '^[0-9]* warnings\? generated\.$' || true)
    if [ -n "$report" ] || [ "$failed" -ne 0 ]; then
        printf '%s\n' "$report"
        return 1
    fi
}

# The tracked and the new sources that match the patterns.
sources() {
    git ls-files --cached --others --exclude-standard -- "$@"
}

status=0
sources '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror || status=1
tidy_units=$(sources 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp' |
    xargs scripts/lint_units.py "$build/compile_commands.json" "$build/lint/tidy")
clazy_units=$(sources 'src/app/*.cpp' 'src/ui/*.cpp' 'src/platform/qt/*.cpp' 'tests/support/ui/*.cpp' |
    xargs scripts/lint_units.py "$build/compile_commands.json" "$build/lint/clazy")
# Both tools at once: clazy's few units fill the time clang-tidy's last ones leave.
printf '%s\n' "$tidy_units" |
    run_each clang-tidy-14 --config-file=.clang-tidy -p "$build/lint/tidy" --quiet &
tidy=$!
printf '%s\n' "$clazy_units" |
    run_each clazy-standalone -p "$build/lint/clazy" --checks="$clazy_checks" || status=1
wait "$tidy" || status=1
if [ "$status" -ne 0 ]; then
    echo "lint: findings above" >&2
fi
exit "$status"
