#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and prints nothing else. Xvfb chooses a free
# display number itself and tells it through -displayfd; taking the number and its lock is one
# step in the X server, so commands started at the same moment never share a display (xvfb-run -a
# looks for a free number first and takes it later, and two runs may pick the same one).
#
#     own_display.sh COMMAND [ARGUMENT...]
#
# Ends with the command's status; 77 (a skipped test) when Xvfb is not installed.
set -euo pipefail

if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed (scripts/setup.sh installs it)"
    exit 77
fi

scratch=$(mktemp -d)
server=
# shellcheck disable=SC2317 # run by the EXIT trap
end_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap end_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/log" &
server=$!
number=
read -r -t 30 number <"$scratch/display" || true
if [ -z "$number" ]; then
    echo "the virtual display did not start:" >&2
    cat "$scratch/log" >&2
    exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
