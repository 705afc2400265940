#!/usr/bin/env python3
"""Start-up time and peak memory of the program against a bare Qt Widgets window.

    startup_probe.py [--runs N] PROGRAM BARE_WINDOW

Runs on an X display without a window manager (measure.sh provides one of its own). Both
programs are measured the same way, from outside:

- Ready: the time from just before the process is started until the X server maps its window of
  the main window's size (641 x 417). The program first shows its splash, with the main window
  already made and loaded but hidden; the probe clicks the splash the moment it is mapped, so the
  program's figure covers everything up to the main window on screen except the splash's
  deliberate wait. The time until the splash is mapped is printed as well.
- Peak memory: VmHWM (the peak resident set) of the process, read once the ready window has been
  on screen for a moment, so that its first painting is included.

The runs alternate between the two programs, after one unmeasured warm-up run of each.
"""

import argparse
import ctypes
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

READY_SIZE = (641, 417)
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
WINDOW_TIME_LIMIT_SECONDS = 30
SETTLE_SECONDS = 0.5


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class Display:
    """The X display, watching for top-level windows being mapped."""

    def __init__(self):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self._declare()
        self.handle = self.xlib.XOpenDisplay(None)
        if not self.handle:
            sys.exit("startup_probe: cannot open the X display")
        self.root = self.xlib.XDefaultRootWindow(self.handle)
        self.xlib.XSelectInput(self.handle, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        self.xlib.XSync(self.handle, False)
        self.connection = self.xlib.XConnectionNumber(self.handle)

    def _declare(self):
        x, t = self.xlib, self.xtest
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        unsigned = ctypes.POINTER(ctypes.c_uint)
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                   unsigned, unsigned, unsigned, unsigned]
        t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]

    def discard_events(self):
        self.xlib.XSync(self.handle, False)
        event = XEvent()
        while self.xlib.XPending(self.handle):
            self.xlib.XNextEvent(self.handle, ctypes.byref(event))

    def next_mapped_window(self, deadline):
        """The next top-level window mapped and the moment it was seen, or None at the deadline."""
        event = XEvent()
        while True:
            while self.xlib.XPending(self.handle):
                self.xlib.XNextEvent(self.handle, ctypes.byref(event))
                if event.type == MAP_NOTIFY:
                    return event.xmap.window, time.perf_counter()
            remaining = deadline - time.perf_counter()
            if remaining <= 0:
                return None
            select.select([self.connection], [], [], remaining)

    def geometry(self, window):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        self.xlib.XGetGeometry(self.handle, window, ctypes.byref(root), ctypes.byref(x),
                               ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                               ctypes.byref(border), ctypes.byref(depth))
        return x.value, y.value, width.value, height.value

    def click_middle_of(self, window):
        x, y, width, height = self.geometry(window)
        self.xtest.XTestFakeMotionEvent(self.handle, -1, x + width // 2, y + height // 2, 0)
        self.xtest.XTestFakeButtonEvent(self.handle, 1, True, 0)
        self.xtest.XTestFakeButtonEvent(self.handle, 1, False, 0)
        self.xlib.XFlush(self.handle)


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")


def measure_once(display, program, environment):
    """(seconds to the first window mapped, seconds to the ready window mapped, peak KiB)."""
    display.discard_events()
    started = time.perf_counter()
    process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = started + WINDOW_TIME_LIMIT_SECONDS
    try:
        first = None
        while True:
            mapped = display.next_mapped_window(deadline)
            if mapped is None:
                sys.exit(f"startup_probe: {program} showed no {READY_SIZE} window in time")
            window, seen = mapped
            first = first or seen
            if display.geometry(window)[2:] == READY_SIZE:
                break
            display.click_middle_of(window)
        time.sleep(SETTLE_SECONDS)
        return first - started, seen - started, peak_memory_kib(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait()


def median(samples, index):
    return statistics.median(sample[index] for sample in samples)


def report(program_samples, bare_samples):
    first, ready, memory = 0, 1, 2
    program_ready = median(program_samples, ready)
    bare_ready = median(bare_samples, ready)
    program_memory = median(program_samples, memory)
    bare_memory = median(bare_samples, memory)
    print(f"runs: {len(program_samples)} of each, medians")
    print(f"  program: splash mapped (main window loaded, hidden)  "
          f"{median(program_samples, first) * 1000:7.1f} ms")
    print(f"  program: main window mapped                          {program_ready * 1000:7.1f} ms"
          f"   peak memory {program_memory / 1024:6.1f} MiB")
    print(f"  bare window: window mapped                           {bare_ready * 1000:7.1f} ms"
          f"   peak memory {bare_memory / 1024:6.1f} MiB")
    time_ratio = program_ready / bare_ready
    memory_ratio = program_memory / bare_memory
    print(f"  ratio program/bare: time {time_ratio:.2f} (goal <= 1.30), "
          f"memory {memory_ratio:.2f} (goal <= 1.20)")


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--runs", type=int, default=10)
    options.add_argument("program")
    options.add_argument("bare_window")
    arguments = options.parse_args()

    with tempfile.TemporaryDirectory(prefix="pagesmith-startup-") as scratch:
        # Copies in a scratch folder: the program keeps its browser location file beside
        # itself, and both start from the same file system.
        program = shutil.copy(arguments.program, os.path.join(scratch, "pagesmith"))
        bare = shutil.copy(arguments.bare_window, os.path.join(scratch, "bare_window"))
        environment = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=scratch, XDG_STATE_HOME=scratch,
                           XDG_RUNTIME_DIR=scratch, QT_QPA_PLATFORM="xcb")
        display = Display()
        measure_once(display, program, environment)
        measure_once(display, bare, environment)
        program_samples, bare_samples = [], []
        for _ in range(arguments.runs):
            program_samples.append(measure_once(display, program, environment))
            bare_samples.append(measure_once(display, bare, environment))
        report(program_samples, bare_samples)


if __name__ == "__main__":
    main()
