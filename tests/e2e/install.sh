#!/usr/bin/env bash
# Installs the program into a fresh prefix and checks what a desktop needs of it: the program,
# a valid desktop entry and the icon in their standard places. Then starts the installed program
# from its read-only bin folder, as a packaged program runs, and checks that its browser
# location file went to the per-user configuration folder and not beside the program.
set -euo pipefail

: "${PAGESMITH_SOURCE_DIR:?PAGESMITH_SOURCE_DIR names the source folder}"
here="$PAGESMITH_SOURCE_DIR/tests/e2e"
# shellcheck source=lib/outcome.sh
source "$here/lib/outcome.sh"

# The program's first start; runs on a virtual display of its own, and for root in a mount
# namespace of its own.
start_read_only() {
    local prefix=$1 scratch=$2
    local bin="$prefix/bin"
    if [ "$(id -u)" -eq 0 ]; then
        # Root writes through any permission bits; only a read-only mount stops it.
        if ! mount --bind "$bin" "$bin" || ! mount -o remount,bind,ro "$bin" "$bin"; then
            skip "the bin folder could not be mounted read-only"
        fi
    else
        chmod 0555 "$bin"
    fi
    if touch "$bin/.writable" 2>/dev/null; then
        skip "the bin folder stays writable, so the read-only start cannot be tested"
    fi

    local home="$scratch/home" config="$scratch/config" runtime="$scratch/runtime"
    mkdir -p "$home" "$config" "$runtime"
    chmod 0700 "$runtime"
    cd "$home"
    HOME="$home" XDG_CONFIG_HOME="$config" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
        "$bin/pagesmith" &
    local program=$!

    local splash main
    splash=$(wait_for_window "" 30) || { kill "$program"; fail "no splash window appeared"; }
    xdotool mousemove --window "$splash" 128 100 click 1
    main=$(wait_for_window "$splash" 30) || { kill "$program"; fail "no main window appeared"; }
    python3 "$here/x11_close.py" "$main"
    local status=0
    timeout 30 tail --pid="$program" -f /dev/null || { kill "$program"; fail "still running"; }
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"

    # Qt's per-user configuration folder for the organisation "Corvane" and program "Pagesmith".
    local kept="$config/Corvane/Pagesmith/browser_dir.cv"
    [ -f "$kept" ] || fail "no browser location file in $config/Corvane/Pagesmith"
    [ ! -s "$kept" ] || fail "the first start did not leave the browser location file empty"
    [ ! -e "$bin/browser_dir.cv" ] || fail "a browser location file appeared in the bin folder"
    local found
    found=$(find "$scratch" -name browser_dir.cv)
    [ "$found" = "$kept" ] || fail "browser location files elsewhere: $found"
    echo "PASS: the read-only installed program keeps its browser location in $kept"
}

# Prints the id of a shown window named "Corvane Pagesmith" other than the one given, waiting up
# to the given seconds.
wait_for_window() {
    local other=$1 seconds=$2 id
    for _ in $(seq $((seconds * 10))); do
        for id in $(xdotool search --onlyvisible --name '^Corvane Pagesmith$' 2>/dev/null); do
            if [ "$id" != "$other" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

check_installed_files() {
    local prefix=$1
    [ -x "$prefix/bin/pagesmith" ] || fail "bin/pagesmith is missing or not executable"
    local entry="$prefix/share/applications/pagesmith.desktop"
    local icon="$prefix/share/icons/hicolor/scalable/apps/pagesmith.svg"
    [ -f "$entry" ] || fail "share/applications/pagesmith.desktop is missing"
    cmp -s "$icon" "$PAGESMITH_SOURCE_DIR/resources/pagesmith.svg" ||
        fail "share/icons/hicolor/scalable/apps/pagesmith.svg is missing or differs"
    local line
    for line in "Type=Application" "Name=Corvane Pagesmith" "Exec=pagesmith %f" \
        "MimeType=text/html;" "Icon=pagesmith" "Categories=Development;WebDevelopment;"; do
        grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "the desktop entry does not validate"
    else
        echo "note: desktop-file-validate is not installed (scripts/setup.sh installs it)"
    fi
    echo "PASS: program, desktop entry and icon installed"
}

if [ "${1:-}" = "--start-read-only" ]; then
    start_read_only "$2" "$3"
    exit 0
fi

: "${PAGESMITH_BINARY_DIR:?PAGESMITH_BINARY_DIR names the build folder}"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$PAGESMITH_BINARY_DIR" --prefix "$prefix" >/dev/null
check_installed_files "$prefix"

namespace=()
if [ "$(id -u)" -eq 0 ]; then
    unshare --mount --propagation private true 2>/dev/null ||
        skip "the read-only start needs a mount namespace, which is not allowed here"
    namespace=(unshare --mount --propagation private)
fi
require_commands xdotool python3
"${namespace[@]}" "$here/lib/own_display.sh" bash "$0" --start-read-only "$prefix" "$work/user"
