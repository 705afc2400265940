#!/usr/bin/env bash
# Opens a generated page given on the command line, changes the heading's text in the window and
# generates the page again over itself with "Generate HTML Document": the file then differs from
# the original in exactly that text. Once with an ordinary name, once with a name that starts
# with "-" (after "--") and is not UTF-8.
# shellcheck source=lib/x11.sh
source "$(dirname "$0")/lib/x11.sh"
run_on_own_display "$0" "$@"
: "${PAGESMITH_RENDER:?PAGESMITH_RENDER names pagesmith-render}"

make_program_folder

# Opens the page of the given name, given on the command line after the other arguments, and
# generates it again with the heading changed.
open_change_and_generate() {
    local name=$1
    shift
    local page="$program_folder/$name"
    "$PAGESMITH_RENDER" >"$page" <<'JSON'
{"settings": {"Title": "My Page", "MetaName": "keywords", "MetaContent": "home, page"},
 "elements": [{"Kind": 0, "Value1": "H1 (Largest)", "Value2": "Welcome", "Value4": "left",
               "Value5": "false"},
              {"Kind": 1, "Value1": "Some text\r\non two lines", "Value3": "true"}]}
JSON
    sed 's/<H1>Welcome</<H1>Hello again</' "$page" >"$program_folder/expected.htm"
    cmp -s "$page" "$program_folder/expected.htm" && fail "the expected page equals the original"

    start_program "$@" "$name"
    local main
    main=$(click_splash_away)
    wait_until_gone "$splash_size"
    eval "$(xdotool getwindowgeometry --shell "$main")"

    # Text1 of the heading panel: Frame4 (4560, 900), the panel in it at 60, 120, the field at
    # 1260, 540, 3195 x 285. "Generate HTML Document" at 120, 4440, 1455 x 555.
    # shellcheck disable=SC2046 # each place is two numbers
    xdotool mousemove --sync $(centre_of $((4560 + 60 + 1260)) $((900 + 120 + 540)) 3195 285) click 1
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "Hello again"
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(centre_of 120 4440 1455 555) click 1

    # The save dialog starts at the opened page: Return saves there, and "Yes" replaces the file.
    wait_for_named_window "Save As" >/dev/null
    sleep 0.5
    xdotool key Return
    sleep 1
    xdotool key alt+y
    for _ in $(seq 100); do
        cmp -s "$page" "$program_folder/expected.htm" && break
        sleep 0.1
    done
    if ! cmp -s "$page" "$program_folder/expected.htm"; then
        diff <(tr '\r' '~' <"$program_folder/expected.htm") <(tr '\r' '~' <"$page") >&2 || true
        fail "the page $name generated again differs from the original in more than the heading"
    fi
    rm "$page" "$program_folder/expected.htm"
    close_program "$main"
}

open_change_and_generate index.htm
# "--" ends the options; the name's bytes are not UTF-8, and come back as they were.
open_change_and_generate $'-lat\xe9.htm' --
echo "PASS: pages opened from the command line, one field changed, generated again"
