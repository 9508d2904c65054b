# SPDX-License-Identifier: GPL-3.0-or-later
"""`kurvilo --export` as a whole process: the time from start to exit for a PNG, an SVG and the
worksheet's PDF of a lesson's session, and `kurvilo --runde N --pdf` (a practice round's
two-page worksheet, goal at most 300 ms), without a display (offscreen). Prints the median and
the spread; no target is asserted.

    python3 export_process.py PROGRAM [--runs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time


def lesson(graphs):
    shapes = ["(x-%s)^3-(x-%s)", "2*SIN(x+%s)", "SQRT(x+%s)"]
    terms = [shapes[i % 3].replace("%s", str((i % 41) / 10 - 2)) for i in range(graphs)]
    colors = ["#ff0000", "#008000", "#ff00ff", "#800000", "#000000"]
    return {
        "format": "kurvilo-sitzung", "version": 1, "f": "x^3-x", "h": "",
        "change": "nach-rechts", "position": 40, "levels": ["einfache-aenderung"],
        "ranges": {"x": [-5, 5], "y": [-5, 5]},
        "log": ["%s) f(x) = %s" % (chr(ord("a") + i % 26), t) for i, t in enumerate(terms[:26])],
        "picture": {
            "graphs": [{"term": t, "color": colors[i % 5], "width": 3} for i, t in enumerate(terms)],
            "texts": [{"text": "a)", "x": 1.5, "y": 2.0}],
        },
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "offscreen"
    with tempfile.TemporaryDirectory() as tmp:
        for graphs in (5, 300):
            session = os.path.join(tmp, "stunde%d.kurvilo" % graphs)
            with open(session, "w") as f:
                json.dump(lesson(graphs), f)
            for out in ("x.png", "x.svg", "x.pdf"):
                times = []
                for _ in range(args.runs):
                    t0 = time.perf_counter()
                    subprocess.run([args.program, "--export", os.path.join(tmp, out), session],
                                   env=env, check=True, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
                    times.append((time.perf_counter() - t0) * 1000)
                print("kurvilo --export %s, %3d graphs: median %6.1f ms  (min %6.1f, max %6.1f)"
                      % (out, graphs, statistics.median(times), min(times), max(times)))
        for levels in ("einfache-aenderung,x-ersetzen,betrag,zwei-funktionen", "zwei-funktionen"):
            times = []
            for _ in range(args.runs):
                t0 = time.perf_counter()
                subprocess.run([args.program, "--runde", "4711", "--niveau", levels, "--pdf",
                                os.path.join(tmp, "runde.pdf")], env=env, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                times.append((time.perf_counter() - t0) * 1000)
            print("kurvilo --runde 4711 --pdf (%s): median %6.1f ms  (min %6.1f, max %6.1f;"
                  " goal <= 300 ms)" % (levels, statistics.median(times), min(times), max(times)))


if __name__ == "__main__":
    main()
