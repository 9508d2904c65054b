#!/usr/bin/env python3
"""Start-up figures of the real program, measured from outside under Xvfb.

    startup.py PROGRAM [--runs N] [--source-dir D] [--titles T1,T2,T3,T4] [-- ARGS...]

For each of N starts (on one X server started here): the time from just before the
process is started until the X server has mapped the four windows that the program shows
at start ("Kurvilo 4.1", "Änderung", "Koordinatensystem", "Protokoll"; the help window
stays hidden), watched as MapNotify events on the root window; then, half a second later,
the resident memory of the process (VmRSS from /proc). The program is ended by closing its
main window as a window manager would. ARGS go to the program (for example `-- --lang en`);
--titles names the four windows when they are not the German ones (the first is the main
window). Prints the median, minimum and maximum; asserts no
target.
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


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_start(session, program, cwd, env, shown=SHOWN_AT_START, main_title="Kurvilo 4.1",
              program_args=()):
    x = harness.XConnection(session.display)
    try:
        x.watch_maps()
        t0 = time.monotonic()
        proc = subprocess.Popen([program] + list(program_args), cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        seen = {}
        main_window = None
        while set(seen) != shown:
            m = x.next_map(20)
            if m is None:
                proc.kill()
                proc.wait()
                raise RuntimeError("windows not shown within 20 s; seen: %s" % sorted(seen))
            t, wid = m
            name = x.window_name(wid)
            if name in shown and name not in seen:
                seen[name] = t
                if name == main_title:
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
    ap.add_argument("--source-dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--titles", help="the four start windows' titles, the main window first")
    argv = sys.argv[1:]
    program_args = argv[argv.index("--") + 1:] if "--" in argv else []
    args = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    args.program_args = program_args
    titles = args.titles.split(",") if args.titles else None
    shown = set(titles) if titles else SHOWN_AT_START
    main_title = titles[0] if titles else "Kurvilo 4.1"
    start = lambda: one_start(session, args.program, args.source_dir, env, shown, main_title,
                              args.program_args)
    harness.need_tools("Xvfb")
    session = harness.Session(args.program, None, args.source_dir, "/tmp", "bench-startup")
    session.start_x()
    try:
        env = dict(session.env)
        times, mems = [], []
        # One start first to fill the file-system cache, as on a pupil's second start.
        start()
        for _ in range(args.runs):
            ms, rss = start()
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
