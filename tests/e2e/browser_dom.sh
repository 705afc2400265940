#!/usr/bin/env bash
# Generates the documents of tests/e2e/pages/*.page.json with pagesmith-render, loads each in
# headless Chromium and checks the page the browser built against NAME.dom.json: the elements and
# their attributes, the colours, the title and META tag, and that every character typed comes
# out as it was typed. The files are Windows-1252 without a charset declaration, exactly as the
# program writes them; the characters page also reads back the encoding Chromium chose.
set -euo pipefail

: "${PAGESMITH_RENDER:?PAGESMITH_RENDER names pagesmith-render}"
: "${PAGESMITH_SOURCE_DIR:?PAGESMITH_SOURCE_DIR names the source folder}"
here="$PAGESMITH_SOURCE_DIR/tests/e2e"
# shellcheck source=lib/outcome.sh
source "$here/lib/outcome.sh"
require_commands chromium python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
for page in "$here"/pages/*.page.json; do
    name=$(basename "$page" .page.json)
    "$PAGESMITH_RENDER" <"$page" >"$work/$name.htm"
    if python3 "$here/chromium_dump.py" "$work/$name.htm" "$work/$name.dom.html" &&
        python3 "$here/dom_check.py" --dom "$work/$name.dom.html" \
            --expect "$here/pages/$name.dom.json" --file "$work/$name.htm"; then
        echo "PASS: $name"
    else
        echo "FAIL: $name"
        if [ -f "$work/$name.dom.html.log" ]; then
            tail -n 20 "$work/$name.dom.html.log"
        fi
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
