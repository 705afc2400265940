#!/usr/bin/env python3
"""Loads one local HTML file in headless Chromium and writes the DOM it parsed.

    chromium_dump.py PAGE OUTPUT

PAGE is a file path (blanks and all); OUTPUT receives the serialised DOM, whole or not at all:
it is written beside itself and renamed into place, so a watcher never sees half a dump.
Chromium's own messages go to OUTPUT.log. Each run gets a fresh profile, so nothing a previous
run left (cache, preferences, a chosen encoding) can change how the page is read.
Exit status: 0 on success, 1 when Chromium fails or runs past its time limit, 77 when Chromium
is not installed.
"""

import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile

TIME_LIMIT_SECONDS = 60
NOT_INSTALLED = 77

CHROMIUM_SWITCHES = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
]


def chromium_program():
    return shutil.which("chromium")


def run_chromium(command, dom, log):
    """Chromium's exit status, or None when it ran past the limit (then its whole process group
    is ended, renderers included)."""
    process = subprocess.Popen(command, stdout=dom, stderr=log, stdin=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        return process.wait(timeout=TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None


def dump_dom(page, output):
    program = chromium_program()
    if program is None:
        print("chromium is not installed (scripts/setup.sh installs it)", file=sys.stderr)
        return NOT_INSTALLED
    url = pathlib.Path(page).resolve().as_uri()
    partial = output + ".partial"
    with tempfile.TemporaryDirectory(prefix="pagesmith-chromium-") as profile, \
            open(partial, "wb") as dom, open(output + ".log", "wb") as log:
        command = [program, *CHROMIUM_SWITCHES, f"--user-data-dir={profile}", "--dump-dom", url]
        status = run_chromium(command, dom, log)
    if status != 0:
        os.remove(partial)
        reason = (f"took longer than {TIME_LIMIT_SECONDS} s" if status is None
                  else f"ended with status {status}")
        print(f"chromium {reason} on {url}; see {output}.log", file=sys.stderr)
        return 1
    os.replace(partial, output)
    return 0


def main(arguments):
    if len(arguments) != 2:
        print("usage: chromium_dump.py PAGE OUTPUT", file=sys.stderr)
        return 2
    return dump_dom(*arguments)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
