#!/usr/bin/env bash
# The long fuzz runs, by hand: every target at once for the given seconds (default 30 minutes),
# each growing its own corpus in build/fuzz/work/<target> from the committed seeds. Findings are
# written next to it as build/fuzz/work/<target>-crash-* (or -leak-, -timeout-, -oom-).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
targets=(nrbf levelballdata lines prefs replay svgsize spritecache)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null
mkdir -p build/fuzz/work
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/work/$t"
  build/fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -max_len=131072 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/work/$t-" "build/fuzz/work/$t" "fuzz/corpus/$t" >"build/fuzz/work/$t.log" 2>&1 &
done
wait
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/work/$t.log")
  echo "fuzz_$t: ${runs:-?} runs"
done
if ls build/fuzz/work | grep -E -- '-(crash|leak|timeout|oom)-'; then exit 1; fi
