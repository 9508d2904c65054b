#!/usr/bin/env bash
# Runs every benchmark program of a build directory: bench/run.sh <build dir>
set -euo pipefail
dir="${1:-build/release}/bench"
status=0
for program in "$dir"/bench_*; do
  [ -x "$program" ] || continue
  echo "=== $(basename "$program")"
  "$program" || status=1
done
exit $status
