#!/usr/bin/env bash
# Drops a picture and a text file from another program onto the Home Page list through the X
# server's drag and drop (XDND), as from a file manager: the drag source is a small Qt program of
# the tests that drags the files it is given. Both files lie beside the page (the working folder),
# so the preview shows the picture by its name, with its size, and then the file's text.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"
: "${PAGESMITH_DRAG_SOURCE:?PAGESMITH_DRAG_SOURCE names the drag source of the tests}"

make_program_folder
use_recording_browser

# A PNG of 4 x 3 pixels, written with nothing but the standard library.
python3 - "$program_folder/sea view.png" <<'PYTHON'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"\x20\x80\xc0" * 4 for _ in range(3))
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 3, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PYTHON
printf 'Hello from a file' >"$program_folder/hello.txt"

start_program
main=$(click_splash_away)
wait_until_gone "$splash_size"
eval "$(xdotool getwindowgeometry --shell "$main")"
home_page_list=$(centre_of $((1680 + 120)) $((900 + 240)) 1875 4875)
preview_button=$(centre_of 120 3900 1455 495)

"$PAGESMITH_DRAG_SOURCE" "$program_folder/sea view.png" "$program_folder/hello.txt" \
    >"$program_folder/drag.out" &
source_pid=$!
trap 'kill "$source_pid" 2>/dev/null || true; end_program_and_folder' EXIT
wait_for_named_window "drag source" >/dev/null

# The drag source stands at 850, 620, 150 x 120.
# shellcheck disable=SC2086 # the place is two numbers
drag 925 680 $home_page_list

for _ in $(seq 50); do
    [ -s "$program_folder/drag.out" ] && break
    sleep 0.1
done
result=$(cat "$program_folder/drag.out")
[ "$result" = taken ] || fail "the program did not take the drop (the drag source says: $result)"

# shellcheck disable=SC2086 # the place is two numbers
xdotool mousemove --sync $preview_button click 1
printf '\r\n<IMG SRC="sea%%20view.png" WIDTH=4 HEIGHT=3>\r\n<P>Hello from a file' \
    >"$program_folder/expected.htm"
expect_recorded_preview "$program_folder/expected.htm" "the dropped picture and text"

close_program "$main"
echo "PASS: a picture and a text file dropped from another program onto the Home Page list"
