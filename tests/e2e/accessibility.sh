#!/usr/bin/env bash
# Reads the running program through the desktop's accessibility bus (AT-SPI) as a screen reader
# does and works it with the keyboard alone: the splash goes with Escape; every control of the
# main window, its property panels and the three dialogs is found by role and name; a heading and
# a paragraph are inserted from the palette with Enter and typed in, and "Preview Document" is
# pressed with Space. The recording browser must get exactly that page.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"
run_on_own_accessibility_bus "$0" "$@"
# Debian's own Python, which holds the AT-SPI bindings.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null ||
    skip "pyatspi is not installed for $python (scripts/setup.sh installs it)"
: "${PAGESMITH_RENDER:?PAGESMITH_RENDER names pagesmith-render}"

make_program_folder
use_recording_browser
"$PAGESMITH_RENDER" --preview >"$program_folder/expected.htm" <<'PAGE'
{"elements": [
  {"Kind": 0, "Value1": "H1 (Largest)", "Value2": "Welcome", "Value5": "true", "Value6": "15"},
  {"Kind": 1, "Value1": "Hello, world.", "Value3": "false", "Value4": "false", "Value6": "15"}]}
PAGE

start_program
splash=$(wait_for_window "$splash_size")
# The X focus, as a window manager gives it to a window that opens.
xdotool windowfocus --sync "$splash"
xdotool key Escape
main=$(wait_for_window "$main_size")
wait_until_gone "$splash_size"
xdotool windowfocus --sync "$main"

"$python" "$e2e_dir/accessible_tree.py" "$program_pid" || fail "the accessible tree check failed"
expect_recorded_preview "$program_folder/expected.htm" "the heading and the paragraph typed in"

close_program "$main"
echo "PASS: every control found through AT-SPI; a page built with the keyboard alone"
