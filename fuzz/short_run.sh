#!/usr/bin/env bash
# A short run of every fuzz target over its committed seeds, ten seconds each, all at once:
# enough to catch a reader that a change has made crash on a known shape of input. The targets
# need clang's libFuzzer, so they are built with clang in their own folder, whatever compiler
# built the rest. Without clang the run is skipped (exit 77), saying so. CAROM_JOBS (default: one
# per core) bounds the build's jobs and the targets running at once. The seed is fixed: this run
# checks a change against known shapes, and the long runs (run_long.sh) are the ones that explore.
set -uo pipefail
src=$1
bin=$2
seconds=${CAROM_FUZZ_SECONDS:-10}
jobs=${CAROM_JOBS:-$(nproc)}
targets=(nrbf levelballdata lines prefs replay svgsize spritecache)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.short_run skipped: clang++ is not installed (apt-get install clang libclang-rt-14-dev)"
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >"$probe/probe.log" 2>&1; then
  echo "fuzz.short_run skipped: clang++ cannot link libFuzzer (apt-get install libclang-rt-14-dev):"
  head -3 "$probe/probe.log"
  exit 77
fi

if ! cmake --preset fuzz -S "$src" -B "$bin" >"$probe/configure.log" 2>&1; then
  cat "$probe/configure.log"
  exit 1
fi
if ! cmake --build "$bin" --target carom_fuzz -j"$jobs" >"$probe/build.log" 2>&1; then
  grep -E 'error|Error' "$probe/build.log" | head -40
  exit 1
fi

running=0
for t in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  running=$((running + 1))
  mkdir -p "$probe/$t"
  # Each target's exit status goes to a file of its own: the slots above reap them in any order.
  ("$bin/fuzz/fuzz_$t" -seed=1 -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -max_len=131072 \
    -print_final_stats=1 -artifact_prefix="$probe/$t-" "$probe/$t" "$src/fuzz/corpus/$t" >"$probe/$t.log" 2>&1
   echo $? >"$probe/$t.status") &
done
wait
failed=0
for t in "${targets[@]}"; do
  if [[ $(cat "$probe/$t.status") == 0 ]]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$probe/$t.log")
    echo "fuzz_$t: ${runs:-?} runs, no finding"
  else
    failed=1
    echo "fuzz_$t FAILED:"
    grep -v '^#' "$probe/$t.log" | tail -40
    for found in "$probe/$t"-*; do [[ -e $found ]] && echo "input: $(base64 -w0 "$found" | head -c 2000)"; done
  fi
done
exit $failed
