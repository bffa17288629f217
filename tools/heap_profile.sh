#!/usr/bin/env bash
# Heap of the game from start-up through the title pages into play, under
# heaptrack and a private Xvfb: the title's pages are turned with real key
# presses, the player runs for three seconds, Escape ends it. Prints the heap
# in use while the player runs (from heaptrack's time line), heaptrack's peak
# (reached during start-up) and the largest allocations alive at that peak. Sound is
# off: without a sound card the only device to play to is a file, whose
# plugin reserves buffers no real device needs. Run by hand:
#   bash tools/heap_profile.sh [build dir, default build/test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/test}
case "$build" in /*) dir=$build ;; *) dir=$root/$build ;; esac
[[ -x "$dir/zarnovel" ]] || { echo "No $dir/zarnovel: build first"; exit 1; }

if [[ -z "${HEAP_PROFILE_DISPLAY:-}" ]]; then
  exec env HEAP_PROFILE_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
    bash "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work
heaptrack -o "$work/heap" "$dir/zarnovel" -win -w 1280 -h 720 -ns >"$work/game.log" 2>&1 &
press() { xdotool search --sync --name "^Zarnovel Episode$" windowfocus --sync "$@"; }
sleep 5
for _ in 1 2 3 4 5 6; do press key --delay 40 space; sleep 0.3; done
sleep 1
press keydown Right; sleep 3; press keyup Right
press key Escape
wait
report=$(ls "$work"/heap*.zst)
heaptrack_print -f "$report" -M "$work/massif" >/dev/null 2>&1
/usr/bin/python3 - "$work/massif" <<'PY'
import re, statistics, sys
times, heap = [], []
for line in open(sys.argv[1]):
    if line.startswith("time="): times.append(float(line[5:]))
    elif line.startswith("mem_heap_B="): heap.append(int(line[11:]))
# The run ends with the shut-down freeing nearly everything: play is the last
# two seconds before that, less half a second for the Escape.
top = max(heap)
end = max(t for t, h in zip(times, heap) if h > top / 2)
play = [h for t, h in zip(times, heap) if end - 2.5 <= t <= end - 0.5]
print(f"heap in use while playing: {statistics.median(play) / 2**20:.1f} MiB "
      f"(median of {len(play)} samples)")
PY
heaptrack_print -f "$report" 2>/dev/null | grep -E "peak heap memory|peak RSS"
heaptrack_print -f "$report" --print-peaks --peak-limit 12 --print-allocators 0 \
  --print-temporary 0 --print-leaks 0 2>/dev/null |
  /usr/bin/python3 -c '
import sys
# Each consumer: its size and the first few frames of its call stack.
block, lines = None, []
def flush():
    if block: print(block.ljust(9), " <- ".join(lines[:3]))
for line in sys.stdin:
    text = line.strip()
    if "consumed over" in text and not line.startswith(" "):
        flush(); block, lines = text.split()[0], []
    elif block and text and not text.startswith(("in ", "at ", "0x")):
        lines.append(text[:60])
flush()'
