#!/usr/bin/env bash
# Runs one libFuzzer harness for a bounded time on a fresh copy of its corpus, then
# prints how many edges of the code it reached; returns the fuzzer's status.
#
#   run_fuzzer.sh FUZZER CORPUS WORK_DIR SECONDS
#
# A crash leaves its input as crash-* in the current folder, and the seed it ran with
# is at the top of the output.
set -uo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 FUZZER CORPUS WORK_DIR SECONDS" >&2
  exit 2
fi
fuzzer=$1 corpus=$2 work=$3 seconds=$4
rm -rf "$work" "$work.log" && cp -r "$corpus" "$work" || exit 1
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work" 2>&1 |
  tee "$work.log"
status=${PIPESTATUS[0]}
edges=$(grep -o 'cov: [0-9]*' "$work.log" | tail -1 | cut -d' ' -f2)
echo "edges reached: ${edges:-unknown}"
exit "$status"
