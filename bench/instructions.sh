#!/usr/bin/env bash
# Instructions a physics step, counted by callgrind, which the machine's load does not move: the
# game's `Scene::physicsStep` against the bare Box2D world's step over the same recorded shots.
# Prints "game N bare M ratio R". Needs valgrind and a release build (bench/run.sh makes one).
#
#   bench/instructions.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/release/bench/carom_bench_table
[[ -x $bench ]] || { echo "carom: build the release preset first (bench/run.sh does)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "carom: valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one benchmark once under callgrind, counting only inside the given function; prints the
# instructions counted, the benchmark's iterations and the steps of one iteration.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" --toggle-collect="$2" \
    "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions=1 --benchmark_min_time=0.001 >"$work/$1.txt" 2>&1
  local ir iterations steps
  ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$1.txt")
  iterations=$(awk -v b="$1" '$1 == b { print $6 }' "$work/$1.txt")
  steps=$(sed -n 's/.*recorded, \([0-9]*\) physics steps.*/\1/p' "$work/$1.txt")
  echo "$ir $iterations $steps"
}

read -r gameIr gameIterations steps < <(count GameScenePhysics 'platform::Scene::physicsStep()')
read -r bareIr bareIterations _ < <(count RawBox2dPhysics 'bench::RawTable::play(bench::Shot const&)')
# The shots are recorded on the real table first, through the same step: one more pass of them.
awk -v g="$gameIr" -v gi="$gameIterations" -v b="$bareIr" -v bi="$bareIterations" -v s="$steps" 'BEGIN {
  game = g / ((gi + 1) * s); bare = b / (bi * s)
  printf "game %.0f bare %.0f ratio %.3f instructions a step\n", game, bare, game / bare }'
