#!/usr/bin/env bash
# Measures the desktop game against its targets and prints one line per figure:
#   gallery frame CPU   one frame of the gallery at 540 x 960, software renderer  (<= 4 ms)
#   start to first frame  process start to the game's first presented frame under Xvfb  (<= 80 ms)
#   peak memory         maximum resident set of a 5 s run in the window          (<= 100 MB)
#   session memory      peak resident set of a scripted visit (menu, line, workshop, back to the
#                       shop) drawn at 1080 x 1920, and at 540 x 960                 (<= 60 MB)
#   packed size         program and assets as .tar.gz                            (<= 5 MB)
#   sprites             the Stress scene: N coins, turning or not, per renderer and size, mean
#                       and p95 frame ms (--frame-stats), headless and in the window
# Uses the release build (built first when missing). Needs Xvfb (scripts/deps installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [ ! -x "$build/src/app/pouch-parlor" ] || [ ! -x "$build/bench/bench_gallery_frame" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" >/dev/null
fi
game="$PWD/$build/src/app/pouch-parlor"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# 1. CPU time of a gallery frame (Google Benchmark's mean CPU time over the repetitions).
frame=$("$build/bench/bench_gallery_frame" --benchmark_filter='^GalleryFrame$' --benchmark_repetitions=5 \
          --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /GalleryFrame_mean/ { printf "%.2f", $4 / ($5 == "ns" ? 1e6 : ($5 == "us" ? 1e3 : 1)) }')
echo "gallery frame CPU (540x960, software): ${frame} ms (target 4 ms)"

# A virtual display of its own for the window runs.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1080x1920x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY="$display"

# 2. Process start to the first presented frame: the wall clock before the start, against the one
# the program reports when its first frame is on screen. Best and median of 10 runs; once as the
# machine is, once with SDL's dummy sound driver (a sound device that opens at once: probing for
# one that is not there takes the mixer about 100 ms).
first_frame() { # label, scene, then environment assignments
  local label=$1 scene=$2 times=() start line at sorted
  shift 2
  for _ in $(seq 10); do
    start=$(date +%s.%N)
    line=$(env "$@" POUCH_PARLOR_TIMING=1 "$game" --scene "$scene" --window 540x960 --frames 1 \
             --data-dir "$work/data" 2>&1 | grep 'first frame presented at' || true)
    [ -n "$line" ] || { echo "the game did not report its first frame"; exit 1; }
    at=${line##* }
    times+=("$(awk -v a="$at" -v s="$start" 'BEGIN { printf "%.1f", (a - s) * 1000 }')")
  done
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  printf 'start to first frame (Xvfb, 540x960%s): median %.0f ms, best %.0f ms (target 80 ms)\n' \
    "$label" "$(echo "$sorted" | sed -n 5p)" "$(echo "$sorted" | head -1)"
}
# The game's own start (its splash), and the gallery, whose first frame decodes some forty pictures.
first_frame ", the game" Splash
first_frame ", the gallery" Gallery
first_frame ", the game, dummy sound device" Splash SDL_AUDIODRIVER=dummy

# 3. Peak memory of a window run of five seconds at the reference size.
/usr/bin/time -v "$game" --scene Gallery --window 1080x1920 --seconds 5 --data-dir "$work/data" 2>"$work/time.txt"
peak=$(awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")
echo "peak memory (window 1080x1920, 5 s): ${peak} MB (target 100 MB)"

# 3b. Peak memory of whole scripted visits, every frame drawn (--frame-stats runs headless, in
# software): the cleaning visit, a VIP's shop visit (from the main menu) and a decorated one.
for size in 1080x1920 540x960; do
  for visit in cleaning_visit shop_visit decorate_visit; do
    scene=()
    head -12 "tests/play/data/$visit.pps" | grep -q -- "--scene MainMenu" && scene=(--scene MainMenu)
    rm -rf "$work/session"
    "$game" --headless --script "tests/play/data/$visit.pps" --window "$size" --frame-stats "${scene[@]}" \
      --data-dir "$work/session" >"$work/session.txt" 2>/dev/null
    awk -v s="$size" -v v="$visit" '/^peak RSS/ { rss = $3 } /^textures peak/ { tex = $3; txt = $(NF-1) }
      END { printf "session memory (%s, %s): peak RSS %s MB, textures %s MB, texts %s MB (target 60 MB)\n", v, s, rss, tex, txt }' \
      "$work/session.txt"
  done
done

# 4. The packed game: program and assets in one folder, as the game finds them beside itself.
mkdir -p "$work/pack/pouch-parlor"
cp "$game" "$work/pack/pouch-parlor/"
strip "$work/pack/pouch-parlor/pouch-parlor"
cp -r "$build/assets" "$work/pack/pouch-parlor/assets"
tar -C "$work/pack" -czf "$work/pouch-parlor.tar.gz" pouch-parlor
bytes=$(stat -c %s "$work/pouch-parlor.tar.gz")
# The unpacked copy must run on its own assets.
mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$work/pouch-parlor.tar.gz"
env -u POUCH_PARLOR_ASSETS "$work/unpacked/pouch-parlor/pouch-parlor" --headless --frames 1 \
  --screenshot "$work/unpacked/shot.png" >/dev/null
awk -v b="$bytes" 'BEGIN { printf "packed size (program + assets, .tar.gz): %.2f MB (target 5 MB)\n", b / 1048576 }'

# 5. The Stress scene: frames of N coins, flat and turning, in the window (software and gpu) and
# headless, at two sizes. A frame is update + draw list + render + present.
sprites_row() { # where, size, N, turning flag, then the program's own options
  local where=$1 size=$2 n=$3 turn=$4 out
  shift 4
  out=$(env SDL_AUDIODRIVER=dummy "$game" --scene Stress --sprites "$n" $turn --frame-stats --window "$size" \
          --data-dir "$work/data" "$@" 2>/dev/null)
  awk -v w="$where" -v s="$size" -v n="$n" -v t="${turn:+turning}" '
    /^frame / { mean = $2; p95 = $3 } /^frames / { frames = $2 }
    END { printf "| %-17s | %-9s | %6d | %-7s | %9.2f | %9.2f | %6d |\n", w, s, n, t, mean, p95, frames }' <<<"$out"
}
echo
echo "| Stress            | size      |      N | coins   | mean ms   | p95 ms    | frames |"
echo "|-------------------|-----------|--------|---------|-----------|-----------|--------|"
for size in 540x960 1080x1920; do
  for turn in "" --turning; do
    for n in 500 2000 10000; do
      sprites_row "window, gpu" "$size" "$n" "$turn" --renderer gpu --seconds 3
      sprites_row "window, software" "$size" "$n" "$turn" --renderer software --seconds 3
      sprites_row "headless" "$size" "$n" "$turn" --headless --frames 20
    done
  done
done

# 6. Start to the main menu's first frame, as the game stamps it.
env SDL_AUDIODRIVER=dummy "$game" --frame-stats --window 540x960 --seconds 7 --data-dir "$work/data" 2>/dev/null |
  grep ' ready at ' || true
