#!/usr/bin/env bash
# Starts the real program on a virtual display: the splash comes first, a click on it brings the
# main window, and closing the main window the way a window manager does ends the program with
# status 0. The program runs from a copy in a fresh folder, where it keeps its browser location.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"

make_program_folder
start_program

wait_for_window "$splash_size" >/dev/null
[ -z "$(window_of_size "$main_size")" ] || fail "the main window showed before the splash closed"
[ -f "$program_folder/browser_dir.cv" ] || fail "no browser location file beside the program"
[ ! -s "$program_folder/browser_dir.cv" ] ||
    fail "the first start did not leave the location file empty"

main=$(click_splash_away)
wait_until_gone "$splash_size"
close_program "$main"
echo "PASS: splash, main window and close"
