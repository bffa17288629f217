#!/usr/bin/env bash
# Frame cost of every screen at 1280x720 and 1920x1080 under a private Xvfb
# (Mesa's software renderer), pinned to two cores, beside the reference frame;
# then the overdraw of each screen. Run by hand:
#   bash tools/frame_bench.sh [build dir, default build/test] [cores, default 0,1]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/test}
cores=${2:-0,1}
case "$build" in /*) bench=$build/frame_bench ;; *) bench=$root/$build/frame_bench ;; esac
[[ -x "$bench" ]] || { echo "No $bench: build first (tools/build.sh $build)"; exit 1; }

# A private X server.
source "$root/tools/xvfb.sh"
xvfbLog=$(mktemp)
trap 'kill ${XVFB_PID:-} 2>/dev/null || true; rm -f "$xvfbLog"' EXIT
xvfb_start 1920x1080x24 "$xvfbLog" || { echo "Xvfb did not start:"; cat "$xvfbLog"; exit 1; }

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), cores $cores"
for size in "1280 720" "1920 1080"; do
  set -- $size
  taskset -c "$cores" "$bench" --width "$1" --height "$2" ${FRAME_BENCH_ARGS:-} | grep -v '^OpenGL\|^Using GLEW\|^Shader support'
  taskset -c "$cores" "$bench" --width "$1" --height "$2" --overdraw | grep -v '^OpenGL\|^Using GLEW\|^Shader support'
done
