#!/usr/bin/env bash
# Start-up of the game to its first frame against the least an SDL OpenGL
# program does (window layer, the same video mode, one swap), both run in
# turn under a private Xvfb, sound on through an ALSA file device. Prints the
# median wall milliseconds of each and the gap. With a baseline build (one
# of older code), its game is run in the same turns, before or after this
# one's by turns, and compared turn by turn. By hand:
#   bash tools/startup_bench.sh [build dir, default build/test] [runs, default 15] [baseline dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/test}
runs=${2:-15}
baseline=${3:-}
case "$build" in /*) dir=$build ;; *) dir=$root/$build ;; esac
for program in startup_game startup_floor; do
  [[ -x "$dir/$program" ]] || { echo "No $dir/$program: build first"; exit 1; }
done
if [[ -n "$baseline" ]]; then
  case "$baseline" in /*) ;; *) baseline=$root/$baseline ;; esac
  [[ -x "$baseline/startup_game" ]] || { echo "No $baseline/startup_game"; exit 1; }
fi

if [[ -z "${STARTUP_BENCH_DISPLAY:-}" ]]; then
  exec env STARTUP_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
    bash "$0" "$build" "$runs" "$baseline"
fi

# A home of its own: default settings, and sound going to a file.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat >"$home/.asoundrc" <<ASOUND
pcm.!default { type plug slave { pcm "capturewav" format S16_LE rate 44100 channels 2 } }
pcm.capturewav { type file slave.pcm "null" file "$home/out.wav" format "wav" }
ASOUND

/usr/bin/python3 - "$dir" "$runs" "$home" "$baseline" <<'PY'
import os, statistics, subprocess, sys, time
folder, runs, home, baseline = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
def run(cmd):
    start = time.perf_counter()
    done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = (time.perf_counter() - start) * 1000
    return wall, done.stderr
options = ["-win", "-w", "1280", "-h", "720"]
game = [os.path.join(folder, "startup_game")] + options
floor = [os.path.join(folder, "startup_floor"), "1280", "720"]
programs = {"game": game, "floor": floor}
if baseline:
    programs["baseline"] = [os.path.join(baseline, "startup_game")] + options
for cmd in programs.values():
    run(cmd)  # caches warm
walls = {name: [] for name in programs}
phases = {name: [] for name in programs}
for turn in range(runs):
    names = list(programs)
    for name in names if turn % 2 == 0 else reversed(names):
        cmd = programs[name]
        wall, err = run(cmd)
        walls[name].append(wall)
        for line in err.splitlines():
            if line.startswith("construct_ms"):
                parts = line.split()
                phases[name].append((float(parts[1]), float(parts[3])))
median = {name: statistics.median(w) for name, w in walls.items()}
g, f = median["game"], median["floor"]
print(f"game to first frame and out: {g:.1f} ms (median of {runs})")
print(f"minimal SDL OpenGL program:  {f:.1f} ms")
print(f"gap:                         {g - f:.1f} ms")
def inside(name):
    p = phases[name]
    if p:
        print(f"  inside the {name}: construction {statistics.median(x[0] for x in p):.1f} ms, "
              f"glyphs and first frame {statistics.median(x[1] for x in p):.1f} ms")
inside("game")
if baseline:
    b = median["baseline"]
    print(f"baseline game:               {b:.1f} ms (gap {b - f:.1f} ms, game/baseline {g / b:.3f})")
    inside("baseline")
    turns = [x - y for x, y in zip(walls["game"], walls["baseline"])]
    q = statistics.quantiles(turns, n=4)
    print(f"  game - baseline in each turn: median {statistics.median(turns):.1f} ms, "
          f"quartiles {q[0]:.1f} and {q[2]:.1f} ms")
PY
