#!/usr/bin/env bash
# Start-up of the game to its first frame against the least an SDL OpenGL
# program does (window layer, the same video mode, one swap), both run in
# turn under a private Xvfb, sound on through an ALSA file device. Prints the
# median wall milliseconds of each and the gap. Run by hand:
#   bash tools/startup_bench.sh [build dir, default build/test] [runs, default 15]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/test}
runs=${2:-15}
case "$build" in /*) dir=$build ;; *) dir=$root/$build ;; esac
for program in startup_game startup_floor; do
  [[ -x "$dir/$program" ]] || { echo "No $dir/$program: build first"; exit 1; }
done

if [[ -z "${STARTUP_BENCH_DISPLAY:-}" ]]; then
  exec env STARTUP_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
    bash "$0" "$build" "$runs"
fi

# A home of its own: default settings, and sound going to a file.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat >"$home/.asoundrc" <<ASOUND
pcm.!default { type plug slave { pcm "capturewav" format S16_LE rate 44100 channels 2 } }
pcm.capturewav { type file slave.pcm "null" file "$home/out.wav" format "wav" }
ASOUND

/usr/bin/python3 - "$dir" "$runs" "$home" <<'PY'
import os, statistics, subprocess, sys, time
folder, runs, home = sys.argv[1], int(sys.argv[2]), sys.argv[3]
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
def run(cmd):
    start = time.perf_counter()
    done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = (time.perf_counter() - start) * 1000
    return wall, done.stderr
game = [os.path.join(folder, "startup_game"), "-win", "-w", "1280", "-h", "720"]
floor = [os.path.join(folder, "startup_floor"), "1280", "720"]
run(game); run(floor)  # caches warm
walls = {"game": [], "floor": []}
phases = []
for _ in range(runs):
    wall, err = run(game)
    walls["game"].append(wall)
    for line in err.splitlines():
        if line.startswith("construct_ms"):
            parts = line.split()
            phases.append((float(parts[1]), float(parts[3])))
    walls["floor"].append(run(floor)[0])
g, f = statistics.median(walls["game"]), statistics.median(walls["floor"])
print(f"game to first frame and out: {g:.1f} ms (median of {runs})")
print(f"minimal SDL OpenGL program:  {f:.1f} ms")
print(f"gap:                         {g - f:.1f} ms")
if phases:
    print(f"  inside the game: construction {statistics.median(p[0] for p in phases):.1f} ms, "
          f"glyphs and first frame {statistics.median(p[1] for p in phases):.1f} ms")
PY
