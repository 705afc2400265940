#!/usr/bin/env bash
# Drags palette icons onto the Home Page list with the real mouse: a Paragraph, then a Heading.
# The page is read back from outside through "Preview Document": the browser location file names
# a small script that keeps a copy of the preview file it is started on. The preview holds the
# paragraph's and the heading's empty fragments, in the order they were dropped; a third icon let
# go over the title instead of the list adds nothing.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"

make_program_folder
use_recording_browser

start_program
main=$(click_splash_away)
wait_until_gone "$splash_size"
eval "$(xdotool getwindowgeometry --shell "$main")"

# Frame1 stands at 120, 900; its icons are 555 x 555. TreeView2 stands in Frame2 (1680, 900)
# at 120, 240, 1875 x 4875.
paragraph_icon=$(centre_of $((120 + 780)) $((900 + 300)) 555 555)
heading_icon=$(centre_of $((120 + 120)) $((900 + 300)) 555 555)
home_page_list=$(centre_of $((1680 + 120)) $((900 + 240)) 1875 4875)
preview_button=$(centre_of 120 3900 1455 495)
title=$(centre_of $((120 + 2220)) $((60 + 240)) 5175 495)

# shellcheck disable=SC2086 # each place is two numbers
drag $paragraph_icon $home_page_list
# shellcheck disable=SC2086
drag $heading_icon $home_page_list
# shellcheck disable=SC2086
drag $paragraph_icon $title
# shellcheck disable=SC2086
xdotool mousemove --sync $preview_button click 1

printf '\r\n<P>\r\n\r\n' >"$program_folder/expected.htm"
expect_recorded_preview "$program_folder/expected.htm" "a paragraph followed by a heading"

close_program "$main"
echo "PASS: a paragraph and a heading dragged onto the Home Page list with the mouse"
