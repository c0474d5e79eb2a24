#!/usr/bin/env bash
# Builds the release preset and runs every bench of carom against its limits, then prints one
# line per target: its name, the figure, the yardstick measured beside it in the same run, their
# ratio, the limit and whether it holds. Figures are medians with their least and most in
# brackets; the summary ends with the machine's load before and after and the run's time. Full
# reports go to build/release/bench/logs/.
#
#   bench/run.sh            everything
#   RUNS=5 bench/run.sh     fewer process starts per side (default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
began=$(date +%s)
loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)
scripts/setup.sh
cmake --preset release >/dev/null
targets=(carom carom_bench_table carom_bench_frame carom_bench_session carom_bench_save carom_bench_feel
  carom_bench_launch carom_bench_present carom_bench_minimal_sdl)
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
# The rasterized sprites the game keeps between starts, and Mesa's compiled shaders, go to a cache
# of this run's own; a cold start is given an empty one (carom_bench_launch --cold).
export XDG_CACHE_HOME=$work/cache
unset MESA_SHADER_CACHE_DIR MESA_GLSL_CACHE_DIR MESA_SHADER_CACHE_DISABLE

# Prints one summary line in the format of the C++ benches (bench/common/TargetLine.cpp).
target() { echo "TARGET $1 | $2 | baseline $3 | ratio $4 | limit $5 | $6" | tee -a "$summary"; }
field() { sed -n "s/^$1 \(.* \)\?$2=\([^ ]*\).*/\2/p" "$3"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 == 0) print "n/a"; else printf "%.2f", a / b }'; }
holds() { awk "BEGIN { exit !($1) }" && echo PASS || echo FAIL; }
# "median [least-most]" of a side's first frame, from a launcher's report.
firstFrame() { echo "$(field "$1" first_frame_ms "$2") [$(field "$1" first_frame_range "$2")]"; }
megabytes() { awk -v kb="$1" 'BEGIN { printf "%.0f", kb / 1024 }'; }
megabyteRange() { awk -v r="$1" 'BEGIN { split(r, a, "-"); printf "%.0f-%.0f", a[1] / 1024, a[2] / 1024 }'; }

for bench in table frame session save feel; do
  echo "== carom_bench_$bench"
  "$bin/bench/carom_bench_$bench" | tee "$logs/$bench.txt"
  grep '^TARGET ' "$logs/$bench.txt" >>"$summary"
done

# The game is its own binary (which loads its window module) and the bare program is the least
# SDL program that draws a texture; both report their first frame through the same preloaded
# present counter (bench/process/PresentCounter.cpp).
present=LD_PRELOAD=$bin/bench/libcarom_bench_present.so
gameCmd=(game "$present" "$bin/src/carom")
bareCmd=(minimal "$present" "$bin/bench/carom_bench_minimal_sdl")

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
# shellcheck disable=SC2046
"$bin/bench/carom_bench_launch" 1 "${gameCmd[@]}" --replay "$work/first.replay" $(campaign sizing) >"$logs/size.txt"
size=$(field game size "$logs/size.txt")
# Warm: the sprite cache and Mesa's shader cache hold what each side keeps in them (one start of
# each fills them). Cold: every start of either side finds both empty, as on a new machine.
for temperature in warm cold; do
  flag=--warm-up
  [[ $temperature == cold ]] && flag=--cold
  echo "== start-up, $temperature, $runs runs each, window $size"
  # shellcheck disable=SC2046
  "$bin/bench/carom_bench_launch" "$flag" "$runs" "${gameCmd[@]}" --replay "$work/first.replay" \
    $(campaign "startup-$temperature") :: "${bareCmd[@]}" --size "$size" | tee "$logs/startup-$temperature.txt"
done
warmGame=$(field game first_frame_ms "$logs/startup-warm.txt")
warmBare=$(field minimal first_frame_ms "$logs/startup-warm.txt")
coldGame=$(field game first_frame_ms "$logs/startup-cold.txt")
coldBare=$(field minimal first_frame_ms "$logs/startup-cold.txt")
r=$(ratio "$warmGame" "$warmBare")
target startup_warm "$(firstFrame game "$logs/startup-warm.txt") ms to the first frame (Campaign, GameScene, $size; \
sprite and shader caches warm)" "$(firstFrame minimal "$logs/startup-warm.txt") ms (bare SDL window drawing a \
texture, $size)" "$r" "<= 1.2x and < 150 ms" "$(holds "$r <= 1.2 && $warmGame < 150")"
r=$(ratio "$coldGame" "$coldBare")
target startup_cold "$(firstFrame game "$logs/startup-cold.txt") ms to the first frame with the sprite and shader \
caches empty" "$(firstFrame minimal "$logs/startup-cold.txt") ms (bare SDL window, shader cache empty)" "$r" \
  "<= 1.3x" "$(holds "$r <= 1.3")"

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
"$bin/bench/carom_bench_launch" 1 "${gameCmd[@]}" --replay "$work/shot.replay" $(campaign sizing) \
  >"$logs/size-replay.txt"
size=$(field game size "$logs/size-replay.txt")
peaks() {
  # shellcheck disable=SC2046
  "$@" CAROM_BENCH_FRAMES=640 "$bin/bench/carom_bench_launch" --warm-up 5 "${gameCmd[@]}" --seed 3 \
    --replay "$work/shot.replay" $(campaign memory) :: "${bareCmd[@]}" --size "$size" --frames 640 \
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
target memory "$(megabytes "$game") [$(megabyteRange "$(field game max_rss_range "$logs/memory.txt")")] MB peak in \
GameScene (a shot, 640 frames), $(megabytes "$headless") MB headless; software renderer $(megabytes "$swGame") MB \
against $(megabytes "$swBare") MB" "$(megabytes "$bare") [$(megabyteRange "$(field minimal max_rss_range \
  "$logs/memory.txt")")] MB (bare SDL window, default renderer, $size)" "$r" "<= 1.3x, headless <= 32 MB" \
  "$(holds "$r <= 1.3 && $headless <= 32 * 1024")"

# A headless run loads no window libraries: the window is a module of its own.
printf 'carom-replay 1\nframes 2\nquit\n' >"$work/two.replay"
# shellcheck disable=SC2046
LD_DEBUG=files "$bin/src/carom" --headless --replay "$work/two.replay" $(campaign libraries) 2>"$logs/headless-libraries.txt" \
  >/dev/null
loaded=$(grep -c 'calling init:' "$logs/headless-libraries.txt" || true)
window=$(grep 'calling init:' "$logs/headless-libraries.txt" | grep -c -E 'libSDL2|libfontconfig|libfreetype|carom-window' || true)
# shellcheck disable=SC2046
LD_DEBUG=files "$bin/src/carom" --replay "$work/two.replay" --screenshot "$work/two.png" $(campaign libraries) \
  2>"$logs/window-libraries.txt" >/dev/null
windowed=$(grep -c 'calling init:' "$logs/window-libraries.txt" || true)
target headless_libraries "$loaded shared libraries a headless run loads, $window of them SDL's, fontconfig's or the \
window module" "$windowed in a window" "$(ratio "$loaded" "$windowed")" "none of SDL, SDL_image, SDL_ttf, fontconfig" \
  "$(holds "$window == 0")"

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
minutes=$(awk -v s="$(($(date +%s) - began))" 'BEGIN { printf "%.1f", s / 60 }')
echo "== $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(date -u '+%F %H:%M')"
echo "== load average (1, 5, 15 min) $loadBefore before, $(cut -d' ' -f1-3 /proc/loadavg) after; $minutes minutes"
sed 's/^TARGET //' "$summary" | awk -F' [|] ' '{
  sub(/^ratio /, "", $4); sub(/^limit /, "", $5)
  printf "%-18s %-5s ratio %-5s %s | %s | limit %s\n", $1, $6, $4, $2, $3, $5 }'
