#!/usr/bin/env bash
# Frame cost of every screen at 1280x720 and 1920x1080 under a private Xvfb
# (Mesa's software renderer), pinned to two cores, beside the reference frame;
# then the overdraw of each screen. Run by hand:
#   bash tools/frame_bench.sh [build dir, default build/test] [cores, default 0,1]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/test}
cores=${2:-0,1}
bench="$root/$build/frame_bench"
[[ -x "$bench" ]] || { echo "No $bench: build first (tools/build.sh $build)"; exit 1; }

displayFile=$(mktemp)
Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$displayFile" >/dev/null 2>&1 &
xvfbPid=$!
trap 'kill $xvfbPid 2>/dev/null || true; rm -f "$displayFile"' EXIT
for _ in $(seq 100); do [[ -s "$displayFile" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$displayFile")"

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), cores $cores"
echo "renderer: $(glxinfo -B 2>/dev/null | grep -m1 'renderer string' | cut -d: -f2- | sed 's/^ *//' || echo unknown)"
for size in "1280 720" "1920 1080"; do
  set -- $size
  taskset -c "$cores" "$bench" --width "$1" --height "$2" ${FRAME_BENCH_ARGS:-} | grep -v '^OpenGL\|^Using GLEW\|^Shader support'
  taskset -c "$cores" "$bench" --width "$1" --height "$2" --overdraw | grep -v '^OpenGL\|^Using GLEW\|^Shader support'
done
