#!/usr/bin/env bash
# Nothing made is lost: a page built with the real keyboard is offered back at the next start
# after the program was killed (SIGKILL) and after its window was closed; answered Yes, the page
# that comes back generates exactly the document a run that built the same page writes. After
# Generate and a close there is nothing to recover: no file is left and no question comes.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"

make_program_folder
state_folder="$program_folder/state/pagesmith"

# The other window titled "Corvane Pagesmith" beside the main window (a question), if any. The
# main window's id comes from xwininfo in hexadecimal, xdotool's in decimal.
other_window() {
    xdotool search --onlyvisible --name '^Corvane Pagesmith$' 2>/dev/null |
        grep -vx "$(printf '%d' "$1")" | head -n 1 || true
}

has_other_window() {
    [ -n "$(other_window "$1")" ]
}

wait_for_other_window() {
    wait_until "no question appeared over the main window" has_other_window "$1"
    other_window "$1"
}

# Waits up to ten seconds for the command to succeed; fails with the message when it does not.
wait_until() {
    local message=$1
    shift
    for _ in $(seq 100); do
        "$@" && return
        sleep 0.1
    done
    fail "$message"
}

page_files() {
    find "$state_folder" -maxdepth 1 -name 'page-*.json' 2>/dev/null | sort
}

start_main_window() {
    start_program
    main=$(click_splash_away)
    wait_until_gone "$splash_size"
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
}

# With the keyboard alone, as a person would: Enter on the Heading icon, which has the focus at
# the start, inserts a heading and puts the focus in its first field, the size; Tab to its text,
# type it, and Tab on, which stores it.
build_page() {
    sleep 0.3
    xdotool key --delay 100 Return Tab
    xdotool type --delay 20 'Garden news'
    xdotool key --delay 100 Tab
    sleep 0.3
}

# Generates the page into the given file through the real save dialog: its name box has the
# keyboard.
generate_into() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    # shellcheck disable=SC2046 # the centre is two numbers
    xdotool mousemove --sync $(centre_of 120 4440 1455 555) click 1
    wait_for_named_window "Save As" >/dev/null
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    wait_until "Generate wrote no $1" test -s "$1"
}

page_kept() {
    [ -n "$(page_files)" ]
}

# Restores the page left behind with Yes and generates it into the file given.
restore_and_generate_into() {
    start_main_window
    local question
    question=$(wait_for_other_window "$main")
    xdotool windowactivate --sync "$question" 2>/dev/null || true
    xdotool key alt+y
    sleep 0.5
    [ -z "$(other_window "$main")" ] || fail "the question stayed"
    generate_into "$1"
    close_program "$main"
}

# A run that builds the page and generates it: what the others must write.
start_main_window
build_page
generate_into "$program_folder/expected.htm"
grep -q 'Garden news' "$program_folder/expected.htm" || fail "the page built has no heading text"
close_program "$main"
[ -z "$(page_files)" ] || fail "a generated page was kept for recovery: $(page_files)"

# Killed after the change: offered at the next start, and restored exactly.
start_main_window
build_page
wait_until "the page was not kept in $state_folder" page_kept
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
restore_and_generate_into "$program_folder/killed.htm"
cmp "$program_folder/expected.htm" "$program_folder/killed.htm" ||
    fail "the page restored after a kill writes another document"

# Closed without a save: the same.
[ -z "$(page_files)" ] || fail "the restored page was still kept after Generate"
start_main_window
build_page
close_program "$main"
[ -n "$(page_files)" ] || fail "the page was not kept at the close"
restore_and_generate_into "$program_folder/closed.htm"
cmp "$program_folder/expected.htm" "$program_folder/closed.htm" ||
    fail "the page restored after a close writes another document"

# After Generate and a close: nothing is left, so the next start asks nothing.
[ -z "$(page_files)" ] || fail "a page was kept after Generate and a close"
start_main_window
sleep 1
[ -z "$(other_window "$main")" ] || fail "a question came though nothing was left to recover"
close_program "$main"
echo "PASS: a page killed or closed without a save comes back and writes the same document"
