#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up figures of the real program, measured from outside under Xvfb.

    startup.py PROGRAM [--runs N] [--source-dir D] [--lang de|en]

For each of N starts (on one X server started here): the time from just before the
process is started until the X server has mapped the four windows that the program shows
at start ("Kurvilo 4.1", "Änderung", "Koordinatensystem", "Protokoll"; the help window
stays hidden), watched as MapNotify events on the root window; then, half a second later,
the resident memory of the process (VmRSS from /proc). The program is ended by closing its
main window as a window manager would. Prints the median, minimum and maximum; asserts no
target. --lang passes the language to the program and waits for its window titles.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no caches in the source folder
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

SHOWN_AT_START = {"Kurvilo 4.1", "Änderung", "Koordinatensystem", "Protokoll"}
SHOWN_AT_START_EN = {"Kurvilo 4.1", "Change", "Coordinate system", "Log"}


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_start(session, program, cwd, env, lang_args=(), shown_at_start=SHOWN_AT_START):
    x = harness.XConnection(session.display)
    try:
        x.watch_maps()
        t0 = time.monotonic()
        proc = subprocess.Popen([program, *lang_args], cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        seen = {}
        main_window = None
        while set(seen) != shown_at_start:
            m = x.next_map(20)
            if m is None:
                proc.kill()
                proc.wait()
                raise RuntimeError("windows not shown within 20 s; seen: %s" % sorted(seen))
            t, wid = m
            name = x.window_name(wid)
            if name in shown_at_start and name not in seen:
                seen[name] = t
                if name == "Kurvilo 4.1":
                    main_window = wid
        shown_ms = (max(seen.values()) - t0) * 1000.0
        time.sleep(0.5)
        rss = rss_kib(proc.pid)
        x.close_window(main_window)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        return shown_ms, rss
    finally:
        x.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--lang", choices=["de", "en"])
    ap.add_argument("--source-dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    harness.need_tools("Xvfb")
    session = harness.Session(args.program, None, args.source_dir, "/tmp", "bench-startup")
    session.start_x()
    try:
        env = dict(session.env)
        times, mems = [], []
        lang_args = ["--lang", args.lang] if args.lang else []
        shown = SHOWN_AT_START_EN if args.lang == "en" else SHOWN_AT_START
        # One start first to fill the file-system cache, as on a pupil's second start.
        one_start(session, args.program, args.source_dir, env, lang_args, shown)
        for _ in range(args.runs):
            ms, rss = one_start(session, args.program, args.source_dir, env, lang_args, shown)
            times.append(ms)
            mems.append(rss / 1024.0)
        print("start-up until the four start windows are shown: median %.1f ms, min %.1f ms, "
              "max %.1f ms over %d starts (target < 150 ms)" %
              (statistics.median(times), min(times), max(times), len(times)))
        print("resident memory after start-up (VmRSS): median %.1f MiB, min %.1f MiB, max %.1f MiB "
              "(target < 40 MB)" % (statistics.median(mems), min(mems), max(mems)))
    finally:
        session.stop()
        try:
            os.remove(session.log_path)
        except OSError:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
