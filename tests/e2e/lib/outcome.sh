# shellcheck shell=bash
# How an end-to-end test ends early: failed, or skipped with CTest's SKIP_RETURN_CODE, 77, so that
# a test that cannot run reads as skipped in the summary and never as passed.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "skipped: $*"
    exit 77
}

# Skips unless every named command is installed.
require_commands() {
    local command
    for command in "$@"; do
        command -v "$command" >/dev/null ||
            skip "$command is not installed (scripts/setup.sh installs it)"
    done
}
