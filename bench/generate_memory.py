#!/usr/bin/env python3
"""Peak memory and time of Generate on the largest pages, one case at a time: pagesmith-render
(JSON in, document out) and the program's main window (bench_generate_window). The goal: peak
memory at most the page's texts + 1.2 x the document.

    bench/generate_memory.py BUILD_FOLDER [CASE ...]     (cases 0..2, default all)

The pages' JSON goes to a scratch folder on disk, the documents to /dev/shm. Each case holds up
to 1.7 GB of texts: have about 6 GB free."""

import os
import subprocess
import sys
import tempfile
import time

CASES = ["100 tables at the cell bound", "100 paragraphs of 16 MiB ASCII",
         "100 paragraphs of 16 MiB mixed"]


def run_measured(command, stdin, stdout):
    """Runs the command; its wall time in seconds and its peak resident memory in bytes."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdin=stdin, stdout=stdout)
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed")
    return time.monotonic() - start, usage.ru_maxrss * 1024


def main():
    build = sys.argv[1]
    cases = [int(case) for case in sys.argv[2:]] or range(len(CASES))
    render = os.path.join(build, "tools", "pagesmith-render")
    window = os.path.join(build, "bench", "window", "bench_generate_window")
    with tempfile.TemporaryDirectory() as scratch, \
            tempfile.TemporaryDirectory(dir="/dev/shm") as documents:
        empty = os.path.join(scratch, "empty.json")
        with open(empty, "w") as page:
            page.write("{}")
        with open(empty) as page:
            _, base = run_measured([render], page, subprocess.DEVNULL)
        for case in cases:
            json_path = os.path.join(scratch, "page.json")
            with open(json_path, "wb") as page:
                subprocess.run([window, str(case), "--json"], stdout=page, check=True)
            texts = os.path.getsize(json_path)
            output = os.path.join(documents, "page.htm")
            with open(json_path) as page, open(output, "wb") as document:
                seconds, peak = run_measured([render], page, document)
            written = os.path.getsize(output)
            os.remove(output)
            os.remove(json_path)
            beyond = peak - base
            print(f"pagesmith-render, {CASES[case]}: {seconds:.1f} s; JSON {texts / 1e6:.0f} MB, "
                  f"document {written / 1e6:.0f} MB; peak {peak / 1e6:.0f} MB, beyond an empty "
                  f"page {beyond / 1e6:.0f} MB = {beyond / (texts + 1.2 * written):.2f} of "
                  f"texts + 1.2 x document", flush=True)
            subprocess.run([window, str(case), documents], check=True)


if __name__ == "__main__":
    main()
