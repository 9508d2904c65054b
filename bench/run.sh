#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the figures of a release build: bench/run.sh <build dir>  (make bench)
#  - every benchmark program of <build dir>/bench (bench_*): the term engine, the plot, the
#    plot window resized far beyond the screen (time and memory),
#    the log window's "Neu zeichnen" with 100 entries (bench_log_redraw, offscreen) and the
#    display list's redraw of 300 graphs at 1920 x 1080 (bench_picture_redraw), the picture as
#    the screen shows it at ratios 1 and 2 (bench_screen_picture: a new graph with 0 to 300
#    drawn before, 300 graphs drawn again, the first preview step after a change), large session
#    files opened in the windows (bench_session_open: time and peak memory) and typing into a
#    term field with a long text (bench_typing) and "Reihenfolge tauschen" of the way of the
#    changes with the redraw at 402 x 432 (bench_way_swap) and "Beamer-Darstellung" switched on
#    and off with 50 graphs drawn (bench_projector), a drawing taken back and redone on a picture
#    of 300 graphs with the memory of the kept states (bench_picture_undo), and taking back and
#    doing again in all the windows (bench_undo: the memory of 500 steps, one undo and redo of a
#    drawing shown);
#  - `kurvilo --export` of a PNG, an SVG and a PDF as a whole process (bench/export_process.py);
#  - the whole program, measured from outside under its own Xvfb (bench/startup.py): time
#    from process start until the four start windows are shown, and resident memory after
#    start-up;
#  - from a real click on the amount scroll bar to the live preview on the screen, under Xvfb
#    (bench/preview_latency.py).
# Figures only: nothing here fails because a target is missed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build/release}" && pwd)"
status=0

for program in "$build"/bench/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "=== $(basename "$program")"
  "$program" || status=1
done

echo "=== kurvilo --export as a whole process (offscreen)"
if [ -x "$build/src/program/kurvilo" ] && command -v python3 >/dev/null; then
  python3 "$here/export_process.py" "$build/src/program/kurvilo" --runs 11 || status=1
else
  echo "skipped: the program and python3 are needed" >&2
fi

echo "=== start-up of the program (Xvfb)"
program="$build/src/program/kurvilo"
if [ ! -x "$program" ]; then
  echo "no program at $program" >&2
  status=1
elif ! command -v Xvfb >/dev/null || ! command -v python3 >/dev/null; then
  echo "skipped: Xvfb and python3 are needed (make test installs them)" >&2
else
  python3 "$here/startup.py" "$program" --runs 11 --source-dir "$here/.." || status=1
fi

echo "=== click on the scroll bar to the live preview on screen (Xvfb)"
if [ -x "$program" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null &&
   command -v python3 >/dev/null; then
  python3 "$here/preview_latency.py" "$program" --runs 40 --source-dir "$here/.." || status=1
else
  echo "skipped: the program, Xvfb, xdotool and python3 are needed" >&2
fi
exit $status
