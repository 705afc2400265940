# shellcheck shell=bash
# Shared steps of the end-to-end tests that run the real program on a virtual X display: a display
# of its own, the program started from a copy in a fresh folder (where it keeps its browser
# location), its windows found by size and closed as a window manager's close box closes them.
# Source it from a test script; it sets `set -euo pipefail`.
set -euo pipefail

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=lib/outcome.sh
source "$e2e_dir/lib/outcome.sh"

# Runs the calling script again on a virtual display of its own, never on the desktop of whoever
# runs the tests; skips when a tool the steps need is missing. Call it first:
# run_on_own_display "$0" "$@"
run_on_own_display() {
    if [ -z "${PAGESMITH_E2E_DISPLAY:-}" ]; then
        require_commands xdotool xwininfo python3
        exec env PAGESMITH_E2E_DISPLAY=1 "$e2e_dir/lib/own_display.sh" bash "$@"
    fi
}

# Makes a fresh folder, $program_folder, holding a copy of $PAGESMITH_BIN as "pagesmith". The
# folder and the program started by start_program go when the script ends.
program_folder=
program_pid=
make_program_folder() {
    : "${PAGESMITH_BIN:?PAGESMITH_BIN names the program to test}"
    program_folder=$(mktemp -d)
    trap end_program_and_folder EXIT
    cp "$PAGESMITH_BIN" "$program_folder/pagesmith"
}

end_program_and_folder() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$program_folder"
}

# Starts the copy in its folder, which is also its working directory.
start_program() {
    cd "$program_folder"
    QT_QPA_PLATFORM=xcb ./pagesmith &
    program_pid=$!
}

# The sizes of the splash and of the main window in pixels.
splash_size=257x216
main_size=641x417

# The shown top-level window titled "Corvane Pagesmith" of the given size, if any.
window_of_size() {
    local id
    for id in $(xwininfo -root -tree | awk -v size=" $1+" \
        'index($0, "\"Corvane Pagesmith\"") && index($0, size) { print $1 }'); do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return
        fi
    done
}

wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(window_of_size "$1")
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window of size $1 appeared"
}

wait_until_gone() {
    for _ in $(seq 50); do
        [ -z "$(window_of_size "$1")" ] && return
        sleep 0.1
    done
    fail "the window of size $1 stayed"
}

# Clicks the splash away and prints the id of the main window.
click_splash_away() {
    local splash
    splash=$(wait_for_window "$splash_size")
    xdotool mousemove --window "$splash" 128 100 click 1
    wait_for_window "$main_size"
}

# Sends WM_DELETE_WINDOW to the window, as a window manager's close box does.
close_window() {
    python3 "$e2e_dir/x11_close.py" "$1"
}

# Closes the main window and checks that the program ends with status 0.
close_program() {
    close_window "$1"
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after its main window closed"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
