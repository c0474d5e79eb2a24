#!/usr/bin/env bash
# Builds the release preset and runs every bench of carom against its limits, then prints one
# line per target: its name, the figure, the yardstick measured beside it in the same run, their
# ratio, the limit and whether it holds. Full reports go to build/release/bench/logs/.
#
#   bench/run.sh            everything
#   RUNS=5 bench/run.sh     fewer process starts per side (default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh
cmake --preset release >/dev/null
targets=(carom carom_bench_table carom_bench_frame carom_bench_save carom_bench_feel carom_bench_launch carom_bench_game
  carom_bench_minimal_sdl)
[[ -f tools/levelgen/CMakeLists.txt ]] && targets+=(carom_levelgen)
cmake --build --preset release -j"$(nproc)" --target "${targets[@]}"

bin=$root/build/release
logs=$bin/bench/logs
mkdir -p "$logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-21}
summary=$work/summary

# The real catalogue once it is there; until then a stand-in of 2400 copies of one layout.
levels=$root/assets/levelballdata
if [[ ! -f $levels ]]; then
  levels=$work/levelballdata
  { echo "stand-in catalogue"; for _ in $(seq 2400); do echo "-3.9;-1.5;2.1;-0.6;-3.9;-0.6"; done; } >"$levels"
fi

# Every window is an offscreen one; the sound goes to SDL's dummy device, as in the tests, so a
# machine without a sound card does not time its audio probing (see bench/README.md).
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The rasterized sprites the game keeps between starts go to a cache of this run's own.
export XDG_CACHE_HOME=$work/cache

# Prints one summary line in the format of the C++ benches (bench/common/TargetLine.cpp).
target() { echo "TARGET $1 | $2 | baseline $3 | ratio $4 | limit $5 | $6" | tee -a "$summary"; }
field() { sed -n "s/^$1 .*$2=\([^ ]*\).*/\1/p" "$3"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
holds() { awk "BEGIN { exit !($1) }" && echo PASS || echo FAIL; }

for bench in table frame save feel; do
  echo "== carom_bench_$bench"
  "$bin/bench/carom_bench_$bench" | tee "$logs/$bench.txt"
  grep '^TARGET ' "$logs/$bench.txt" >>"$summary"
done

# Start-up: process start to the first frame presented, Campaign on the table at 1920x1080.
campaign() {
  local dir=$work/$1
  mkdir -p "$dir"
  echo '{"Mode": "Campaign", "LastLevel": 1, "PlayLevel": 1, "Sound": "On"}' >"$dir/prefs.json"
  echo --scene GameScene --size 1920x1080 --levels "$levels" --prefs "$dir/prefs.json" --data-dir "$dir/data"
}
# The game fits a player's window to the screen, and the offscreen driver's screen is 1024x768;
# a replay opens exactly as asked, so the start is timed through a replay of one frame (reading
# it is the only difference) at 1920x1080, and the bare program opens the size the game got.
printf 'carom-replay 1\nframes 1\nquit\n' >"$work/first.replay"
# This first start also finds the sprite cache empty, as on a new machine: its time is shown too.
# shellcheck disable=SC2046
"$bin/bench/carom_bench_launch" 1 game "$bin/bench/carom_bench_game" --replay "$work/first.replay" \
  $(campaign warmup) >"$logs/size.txt"
size=$(field game size "$logs/size.txt")
cold=$(field game first_frame_ms "$logs/size.txt")
echo "== start-up, $runs runs each, window $size"
# shellcheck disable=SC2046
"$bin/bench/carom_bench_launch" "$runs" game "$bin/bench/carom_bench_game" --replay "$work/first.replay" \
  $(campaign startup) :: minimal "$bin/bench/carom_bench_minimal_sdl" --size "$size" | tee "$logs/startup.txt"
game=$(field game first_frame_ms "$logs/startup.txt")
bare=$(field minimal first_frame_ms "$logs/startup.txt")
r=$(ratio "$game" "$bare")
target startup "$game ms to the first frame (Campaign, GameScene, $size; $cold ms with no sprite cache)" \
  "$bare ms (bare SDL window, $size)" "$r" "<= 1.5x and < 150 ms" "$(holds "$r <= 1.5 && $game < 150")"

# Memory: a full-strength Campaign shot and ten seconds of frames, windowed and headless.
cat >"$work/shot.replay" <<'EOF'
carom-replay 1
frames 30
press 6.6 0.7
move 6.6 0.0
move 6.6 -0.5
release 6.6 -0.5
frames 600
quit
EOF
# The default renderer, as a player gets it: under the offscreen driver that is OpenGL on Mesa's
# llvmpipe, most of whose memory is the driver's, on both sides. SDL's software renderer is
# measured too, for what the game itself holds (see bench/README.md).
software=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
# A replay opens its window as asked, whatever the screen: the bare program is told that size too.
# shellcheck disable=SC2046
"$bin/bench/carom_bench_launch" 1 game "$bin/bench/carom_bench_game" --replay "$work/shot.replay" \
  $(campaign sizing) >"$logs/size-replay.txt"
size=$(field game size "$logs/size-replay.txt")
peaks() {
  # shellcheck disable=SC2046
  "$@" CAROM_BENCH_FRAMES=640 "$bin/bench/carom_bench_launch" 5 game "$bin/bench/carom_bench_game" --seed 3 \
    --replay "$work/shot.replay" $(campaign memory) \
    :: minimal "$bin/bench/carom_bench_minimal_sdl" --size "$size" --frames 640 \
    :: headless "$bin/src/carom" --headless --seed 3 --replay "$work/shot.replay" $(campaign headless)
}
echo "== peak memory, 5 runs each, window $size: default renderer, then software"
peaks env | tee "$logs/memory.txt"
peaks "${software[@]}" | tee "$logs/memory-software.txt"
game=$(field game max_rss_kb "$logs/memory.txt")
bare=$(field minimal max_rss_kb "$logs/memory.txt")
headless=$(field headless max_rss_kb "$logs/memory.txt")
r=$(ratio "$game" "$bare")
swGame=$(field game max_rss_kb "$logs/memory-software.txt")
swBare=$(field minimal max_rss_kb "$logs/memory-software.txt")
target memory "$((game / 1024)) MB peak in GameScene (a shot, 640 frames), $((headless / 1024)) MB headless; \
software renderer $((swGame / 1024)) MB against $((swBare / 1024)) MB" \
  "$((bare / 1024)) MB (bare SDL window, default renderer, $size)" "$r" "<= 1.3x, headless <= 32 MB" \
  "$(holds "$r <= 1.3 && $headless <= 32 * 1024")"

# The level verifier on two cores, once the catalogue and the tool are there.
if [[ -x $bin/tools/levelgen/carom_levelgen && -f $root/assets/levelballdata ]]; then
  echo "== carom_levelgen --verify on cores 0 and 1"
  start=$(date +%s%N)
  taskset -c 0,1 "$bin/tools/levelgen/carom_levelgen" --verify "$root/assets/levelballdata" --threads 2 |
    tee "$logs/verify.txt"
  seconds=$(awk -v ns="$(($(date +%s%N) - start))" 'BEGIN { printf "%.1f", ns / 1e9 }')
  target level_verify "$seconds s for 2400 levels on 2 cores" "60 s (the limit)" "$(ratio "$seconds" 60)" \
    "<= 60 s" "$(holds "$seconds <= 60")"
else
  target level_verify "not measured: no assets/levelballdata or carom_levelgen yet" "-" "-" "<= 60 s" "n/a"
fi

echo
echo "== $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(date -u +%F)"
sed 's/^TARGET //' "$summary" | awk -F' [|] ' '{
  sub(/^ratio /, "", $4); sub(/^limit /, "", $5)
  printf "%-17s %-5s ratio %-5s %s | %s | limit %s\n", $1, $6, $4, $2, $3, $5 }'
