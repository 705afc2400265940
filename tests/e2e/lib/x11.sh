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

# Runs the calling script again inside a private D-Bus session with the desktop's accessibility
# bus (at-spi2-core) started in it, so the program's accessible tree can be read from outside.
# Call it after run_on_own_display. Where the bus cannot start, the test is skipped (status 77).
run_on_own_accessibility_bus() {
    if [ -z "${PAGESMITH_E2E_ACCESSIBILITY_BUS:-}" ]; then
        require_commands dbus-run-session dbus-send
        exec env PAGESMITH_E2E_ACCESSIBILITY_BUS=1 dbus-run-session -- bash "$@"
    fi
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || skip "$launcher is not installed (scripts/setup.sh installs it)"
    "$launcher" --launch-immediately 2>/dev/null &
    accessibility_bus_pid=$!
    for _ in $(seq 100); do
        accessibility_bus_answers && break
        kill -0 "$accessibility_bus_pid" 2>/dev/null || skip "the accessibility bus did not start"
        sleep 0.1
    done
    accessibility_bus_answers || skip "the accessibility bus gave no address"
    # Qt exposes its windows to the bus even though no screen reader announced itself.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

accessibility_bus_pid=
accessibility_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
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
    local pid
    for pid in "$program_pid" "$accessibility_bus_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$program_folder"
}

# Points the browser location of the program folder at a small script that keeps a copy of the
# preview file it is started on, so the page can be read back from outside.
recorded_preview=
use_recording_browser() {
    local browser="$program_folder/browser.sh"
    recorded_preview="$program_folder/seen.htm"
    cat >"$browser" <<SCRIPT
#!/bin/sh
cp "\$1" "$recorded_preview"
SCRIPT
    chmod +x "$browser"
    printf '%s' "$browser" >"$program_folder/browser_dir.cv"
}

# Waits for the recording browser to be started on a preview and checks that the preview holds
# exactly the bytes of the file given; the second argument says what it should have shown.
expect_recorded_preview() {
    for _ in $(seq 100); do
        [ -f "$recorded_preview" ] && break
        sleep 0.1
    done
    [ -f "$recorded_preview" ] || fail "the browser was not started on a preview"
    if ! cmp -s "$1" "$recorded_preview"; then
        echo "preview file:" >&2
        od -c "$recorded_preview" >&2
        fail "the preview does not hold $2"
    fi
}

# Starts the copy in its folder, which is also its working directory, with the arguments given.
start_program() {
    cd "$program_folder"
    XDG_STATE_HOME="$program_folder/state" QT_QPA_PLATFORM=xcb ./pagesmith "$@" &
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

# The id of the first shown window with exactly this title, waited for.
wait_for_named_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window titled $1 appeared"
}

# The centre, on the screen, of a control at left, top, width x height in twips inside the main
# window's client area (15 twips to a pixel); X and Y are the window's place, as
# `xdotool getwindowgeometry --shell` sets them.
centre_of() {
    echo $((X + ($1 + $3 / 2 + 7) / 15)) $((Y + ($2 + $4 / 2 + 7) / 15))
}

# Presses the mouse on the first place, moves to the second in small steps and lets go there.
drag() {
    local from_x=$1 from_y=$2 to_x=$3 to_y=$4 steps=20 step
    xdotool mousemove --sync "$from_x" "$from_y"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for step in $(seq "$steps"); do
        xdotool mousemove $((from_x + (to_x - from_x) * step / steps)) \
            $((from_y + (to_y - from_y) * step / steps))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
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
