#!/usr/bin/env bash
# The live preview on the real program: no part of Qt WebEngine is loaded until Ctrl+Shift+P
# opens the window; the window then shows the page in its background colour, and the DOM the
# view built equals the one headless Chromium builds from the generated file, for every page of
# tests/data/render. A changed heading and colours changed through "Document Information" are
# followed, and closing the main window ends the program with the preview open. The view is read
# through Qt WebEngine's DevTools port on the loopback address.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"
: "${PAGESMITH_RENDER:?PAGESMITH_RENDER names pagesmith-render}"
: "${PAGESMITH_SOURCE_DIR:?PAGESMITH_SOURCE_DIR names the source folder}"
[ -n "${PAGESMITH_PREVIEW_PLUGIN:-}" ] || skip "the live preview is not built (qt6-webengine-dev)"
require_commands chromium
here="$PAGESMITH_SOURCE_DIR/tests/e2e"

make_program_folder
cp "$PAGESMITH_PREVIEW_PLUGIN" "$program_folder/"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$port"
# Where the window keeps its place: in the test's folder, not the tester's.
export XDG_CONFIG_HOME="$program_folder/config"

webengine_loaded() {
    grep -q 'libQt6WebEngine' "/proc/$program_pid/maps"
}

in_view() {
    python3 "$here/devtools_eval.py" "$port" "$@"
}

# Waits until the script's value in the view reads as expected.
wait_for_view() {
    local script=$1 expected=$2 value=
    for _ in $(seq 150); do
        value=$(in_view "$script" 2>/dev/null) && [ "$value" = "$expected" ] && return
        sleep 0.1
    done
    fail "the view gives \"$value\" for $script, not \"$expected\""
}

# Opens the preview with its key and prints the window's id.
open_preview() {
    xdotool windowfocus --sync "$1"
    xdotool key ctrl+shift+p
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name '^Live Preview - ' 2>/dev/null | head -n 1) &&
            [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    fail "Ctrl+Shift+P opened no live preview"
}

wait_until_named_window_gone() {
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return
        sleep 0.1
    done
    fail "the window $1 stayed open"
}

# Waits until the pixel near the window's lower right corner has the colour.
wait_for_colour() {
    local window=$1 colour=$2 pixel=
    eval "$(xdotool getwindowgeometry --shell "$window")"
    for _ in $(seq 150); do
        pixel=$(python3 "$here/x11_capture.py" "$window" --pixel $((WIDTH - 10)) $((HEIGHT - 10)))
        [ "$pixel" = "$colour" ] && return
        sleep 0.1
    done
    fail "the live preview shows $pixel, not the page's background $colour"
}

same_dom_as_chromium() {
    local name=$1
    wait_for_view "document.readyState" complete
    # As Chromium's --dump-dom writes it: the HTML element, then a line break.
    in_view "document.documentElement.outerHTML + String.fromCharCode(10)" \
        "$program_folder/$name.view.html"
    python3 "$here/dom_check.py" --dom "$program_folder/$name.view.html" \
        --same-as "$program_folder/$name.chromium.html" ||
        fail "the live preview built another DOM than Chromium for $name"
    echo "PASS: the DOM of $name as Chromium builds it"
}

for page in "$PAGESMITH_SOURCE_DIR"/tests/data/render/*.json; do
    name=$(basename "$page" .json)
    "$PAGESMITH_RENDER" <"$page" >"$program_folder/$name.htm"
    python3 "$here/chromium_dump.py" "$program_folder/$name.htm" "$program_folder/$name.chromium.html"
done

# The example page: default colours, one heading "Hi".
start_program example.htm
main=$(click_splash_away)
wait_until_gone "$splash_size"
! webengine_loaded || fail "Qt WebEngine was loaded before the live preview was opened"
preview=$(open_preview "$main")
webengine_loaded || fail "the live preview is open, and no Qt WebEngine library is loaded"
same_dom_as_chromium example
wait_for_colour "$preview" C0C0C0
echo "PASS: opened with Ctrl+Shift+P, in the page's background colour"

# Text1 of the heading panel, as in open_page.sh; leaving it stores it. The preview may stand
# over the main window on this small screen.
xdotool windowraise "$main"
xdotool windowfocus --sync "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
# shellcheck disable=SC2046 # each place is two numbers
xdotool mousemove --sync $(centre_of $((4560 + 60 + 1260)) $((900 + 120 + 540)) 3195 285) click 1
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 "Changed"
xdotool key Tab
wait_for_view "document.querySelector('h1').textContent" Changed
echo "PASS: a changed heading is followed"

# "Document Information" (120, 3360, 1455 x 495), its background swatch (2940, 2460, 495 x 255),
# the colour typed into the colour dialog's HTML field; Return takes it and then the OK.
eval "$(xdotool getwindowgeometry --shell "$main")"
# shellcheck disable=SC2046
xdotool mousemove --sync $(centre_of 120 3360 1455 495) click 1
information=$(wait_for_named_window "Document Information")
eval "$(xdotool getwindowgeometry --shell "$information")"
# shellcheck disable=SC2046
xdotool mousemove --sync $(centre_of 2940 2460 495 255) click 1
wait_for_named_window "Select Color" >/dev/null
xdotool key --delay 50 alt+h ctrl+a
xdotool type --delay 50 "#336699"
xdotool key Return
wait_until_named_window_gone "Select Color"
xdotool windowfocus --sync "$information"
xdotool key Return
wait_for_view "document.body.getAttribute('bgcolor')" "#336699"
wait_for_colour "$preview" 336699
echo "PASS: colours changed through Document Information are followed"

close_program "$main"
echo "PASS: closing the main window ended the program, live preview and all"

for name in empty mixed; do
    # The changed page of the run before is not offered back.
    rm -rf "$program_folder/state"
    start_program "$name.htm"
    main=$(click_splash_away)
    wait_until_gone "$splash_size"
    open_preview "$main" >/dev/null
    same_dom_as_chromium "$name"
    close_program "$main"
done
