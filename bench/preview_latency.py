#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""From a real click on the amount scroll bar to the live preview on the screen, under Xvfb.

The program runs under its own Xvfb (the end-to-end tests' harness) with "Live-Vorschau"
switched on from the plot window's menu (alt+a, l, as a pupil would). Each run sends a real
button press and release on the scroll bar's right arrow through the XTEST extension over our
own X connection, and from then on reads the picture's pixels back from the X server
(GetImage) until they differ from before the click. The time printed is from sending the click
to the first changed picture read back; one GetImage of the picture costs the resolution,
printed too. Figures only: nothing fails because a target is missed.

usage: preview_latency.py <program> [--runs N] [--source-dir DIR]
"""

import argparse
import os
import statistics
import struct
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


class Input(harness.XConnection):
    """Our X connection, with XTEST input and GetImage."""

    def __init__(self, display):
        super().__init__(display)
        name = b"XTEST"
        pad = (4 - len(name) % 4) % 4
        self.sock.sendall(struct.pack("<BxHHxx", 98, 2 + (len(name) + pad) // 4, len(name)) +
                          name + b"\0" * pad)
        self.seq += 1
        reply = self._reply("QueryExtension")
        if not reply[8]:
            raise harness.Skip("the X server has no XTEST")
        self.xtest = reply[9]

    def fake(self, kind, detail=0, x=0, y=0):
        self.sock.sendall(struct.pack("<BBHBBHIIIIhhIHBB", self.xtest, 2, 9, kind, detail, 0, 0,
                                      self.root, 0, 0, x, y, 0, 0, 0, 0))
        self.seq += 1

    def sync(self):
        self.intern_atom("WM_NAME")  # a round trip: the requests before it are done

    def image(self, x, y, w, h):
        self.sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, x, y, w, h,
                                      0xFFFFFFFF))
        self.seq += 1
        return self._reply("GetImage")[32:]


def black_row(x, rect):
    """The first row of the picture's black top border below the plot window's menu bar."""
    px, py, pw, ph = rect
    col = x.image(px + pw - 20, py, 1, min(ph, 100))
    for row in range(len(col) // 4):
        if col[4 * row:4 * row + 3] == b"\0\0\0":
            return row
    raise RuntimeError("no top border of the picture")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--runs", type=int, default=40)
    ap.add_argument("--source-dir",
                    default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    harness.need_tools("Xvfb", "xdotool")
    session = harness.Session(args.program, None, args.source_dir, tempfile.gettempdir(),
                              "bench-preview-latency")
    session.start_x()
    x = None
    try:
        session.start_program()
        main_win = session.window("Kurvilo 4.1")
        plot_win = session.window("Koordinatensystem")
        mx, my, mw, mh = session.geometry(main_win)
        kx, ky, kw, kh = session.geometry(plot_win)
        x = Input(session.display)
        top = black_row(x, (kx + 89, ky, kw - 89, kh))
        pic = (kx + 89, ky + top, kw - 89, kh - top)
        session.focus(plot_win)
        session.key("alt+a", "l")
        time.sleep(0.5)
        # The right arrow of the scroll bar: 11 + 238 - 8 across, 28 + 9 below the top of
        # the amount panel, which stands 138 above the window's bottom.
        ax, ay = mx + 11 + 238 - 8, my + mh - 138 + 28 + 9
        x.fake(6, 0, ax, ay)  # motion
        x.sync()
        time.sleep(0.2)
        read_ms, latencies = [], []
        for run in range(args.runs):
            before = x.image(*pic)
            t0 = time.monotonic()
            x.fake(4, 1)  # press: the bar steps on the press
            x.fake(5, 1)
            while True:
                t = time.monotonic()
                now = x.image(*pic)
                read_ms.append((time.monotonic() - t) * 1000)
                if now != before:
                    latencies.append((time.monotonic() - t0) * 1000)
                    break
                if time.monotonic() - t0 > 2:
                    raise RuntimeError("no change on the screen 2 s after click %d" % run)
            time.sleep(0.08)
        latencies.sort()
        p95 = latencies[min(len(latencies) - 1, len(latencies) * 95 // 100)]
        print("click on the scroll bar to the live preview on screen (Xvfb, %d x %d picture): "
              "median %.1f ms, p95 %.1f ms, max %.1f ms (%d clicks); one read of the picture "
              "%.1f ms" % (pic[2], pic[3], statistics.median(latencies), p95, latencies[-1],
                           len(latencies), statistics.median(read_ms)))
    finally:
        if x is not None:
            x.close()
        session.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
